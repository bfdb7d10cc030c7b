#pragma once

#include <memory>

#include "platform/devices.h"

namespace platform {

// The program's real screen and keyboard: a terminal when standard output is one, plain text
// otherwise. Finish puts the terminal back as it was.
class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Display& Output();
  Keyboard& Keys();
  // Shows the final screen and restores the terminal; safe to call more than once.
  void Finish(const ScreenBuffer& screen);

 private:
  struct Devices;
  std::unique_ptr<Devices> devices_;
};

}  // namespace platform
