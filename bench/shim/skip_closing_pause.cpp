// Preloaded (LD_PRELOAD) into CREATE by bench/create_dd_bench.sh: the closing pause, the one
// sleep of exactly 100 ms, returns at once, so that the time measured is CREATE's work and
// nothing else. Every other sleep sleeps. Built by the script; never part of the program.
#include <cerrno>
#include <ctime>

extern "C" int nanosleep(const timespec* request, timespec* remaining) {
  constexpr long kClosingPauseNanoseconds = 100'000'000;
  if (request != nullptr && request->tv_sec == 0 && request->tv_nsec == kClosingPauseNanoseconds) {
    return 0;
  }
  if (const int error = clock_nanosleep(CLOCK_REALTIME, 0, request, remaining); error != 0) {
    errno = error;
    return -1;
  }
  return 0;
}
