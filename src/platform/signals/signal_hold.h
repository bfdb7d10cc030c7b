#pragma once

#include <signal.h>

namespace platform {

// Holds the signals that end the program (HUP, INT, TERM and the like, never the crash signals)
// while it lives: one that comes meanwhile is delivered when it ends, so that a file written in
// place is complete before the program ends by it.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace platform
