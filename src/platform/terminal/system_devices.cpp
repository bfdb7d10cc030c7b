/*
 * Backs the clock and random interfaces with POSIX time calls and a Mersenne Twister seeded once
 * at construction.
 */
#include "platform/terminal/system_devices.h"

#include <cerrno>
#include <ctime>

namespace platform {

ClockReading SystemClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Nanoseconds become hundredths, 0 to 99: 250'000'000 gives 25.
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / 10'000'000)};
}

void SystemClock::Sleep(int milliseconds) {
  timespec remaining{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  // A caught signal cuts nanosleep short and the unslept rest is written back, so the loop waits
  // only for that.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

int SystemRandom::Below(int bound) {
  // The distribution needs an upper end of at least 0.
  if (bound <= 0) return 0;
  return std::uniform_int_distribution<int>(0, bound - 1)(engine_);
}

}  // namespace platform
