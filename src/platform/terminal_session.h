#pragma once

#include <memory>

#include "platform/devices.h"

namespace platform {

// The program's real screen and keyboard: the emulated screen drawn on the terminal when
// standard output is one, plain text otherwise; keys decoded from standard input. From the start
// typed keys are not echoed (when the screen is drawn), and signals that end the program put the
// terminal back first. Finish puts the terminal back as it was.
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
  void End();
  std::unique_ptr<Devices> devices_;
};

}  // namespace platform
