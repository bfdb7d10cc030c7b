/*
 * Blocks the signals of EndingSet for an object's lifetime; restoring the saved mask keeps an
 * outer hold in force.
 */
#include "platform/signals/signal_hold.h"

#include "platform/signals/end_signals.h"

namespace platform {

EndingSignalsHeld::EndingSignalsHeld() {
  const sigset_t held = end_signals::EndingSet();
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace platform
