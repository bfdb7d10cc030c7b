#pragma once

#include <memory>

#include "platform/pc/display.h"
#include "platform/pc/screen_buffer.h"
#include "platform/terminal/terminal_display.h"

namespace platform {

// The program's real screen and keyboard: the emulated screen drawn on the terminal when
// standard output is one (and TERM says it can position the cursor), plain text otherwise; keys
// decoded from standard input. Once the run starts reading keys, the terminal is raw to the end
// of the run (when the screen is drawn): typed keys are not echoed and Ctrl-C is a key. A process
// in the background of its terminal neither draws nor sets modes; it repaints and sets them once
// in the foreground again. Signals that end the program, a crash's included, put the terminal
// back first. Finish puts the terminal back as it was.
class TerminalSession {
 public:
  using EndPlace = platform::EndPlace;

  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Display& Output();
  Keyboard& Keys();
  // Shows the final screen and restores the terminal; safe to call more than once.
  void Finish(const ScreenBuffer& screen, EndPlace place = EndPlace::kAtCursor);

 private:
  struct Devices;
  void End();
  std::unique_ptr<Devices> devices_;
};

}  // namespace platform
