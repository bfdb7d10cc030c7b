#pragma once

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace platform {

// Starts a thread that takes no signals: it begins with every signal blocked, so that the
// program's signals keep going to the thread that holds and handles them. Throws as std::jthread
// does where no thread can be had.
template <typename Work>
std::jthread StartQuietThread(Work&& work) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  struct RestoreMask {
    const sigset_t& mask;
    ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
  } restore{previous};
  return std::jthread(std::forward<Work>(work));
}

}  // namespace platform
