#pragma once

#include "platform/pc/machine.h"
#include "platform/terminal/system_devices.h"
#include "platform/terminal/terminal_session.h"

namespace platform {

// The real machine of a run: the system's clock and random numbers, the terminal (or plain
// output) for the screen and keys, handed to the run. Every ending signal is caught
// from before the terminal is touched, so that it can be put back and temporary files removed.
class SystemMachine {
 public:
  SystemMachine();
  SystemMachine(const SystemMachine&) = delete;
  SystemMachine& operator=(const SystemMachine&) = delete;

  Machine& RunMachine() { return machine_; }
  TerminalSession& Terminal() { return terminal_; }

 private:
  struct EndSignalsCaught {
    EndSignalsCaught();
  };

  EndSignalsCaught endSignals_;
  SystemClock clock_;
  SystemRandom random_;
  TerminalSession terminal_;
  Machine machine_;
};

}  // namespace platform
