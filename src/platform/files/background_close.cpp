#include "platform/files/background_close.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace platform {

// The thread starts with every signal blocked, so that the program's signals keep being taken
// by the thread that holds and handles them.
BackgroundClose::BackgroundClose(int descriptor) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    closer_ = std::jthread([descriptor] { close(descriptor); });
  } catch (...) {
    close(descriptor);  // no thread to be had: closed here and now
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace platform
