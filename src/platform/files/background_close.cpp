#include "platform/files/background_close.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace platform {

// The thread starts with every signal blocked, so that the program's signals keep being taken
// by the thread that holds and handles them.
namespace {

void CloseAll(const std::vector<int>& descriptors) {
  for (const int descriptor : descriptors) {
    if (descriptor >= 0) close(descriptor);
  }
}

}  // namespace

BackgroundClose::BackgroundClose(std::initializer_list<int> descriptors) {
  std::vector<int> toClose(descriptors);
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  try {
    closer_ = std::jthread([toClose] { CloseAll(toClose); });
  } catch (...) {
    CloseAll(toClose);  // no thread to be had: closed here and now
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace platform
