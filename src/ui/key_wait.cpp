#include "ui/key_wait.h"

#include <algorithm>
#include <cstdint>

namespace ui {
namespace {

// While the saver draws, the wait wakes this often and makes up for the polls a busy loop
// would have made meanwhile, one per millisecond, so the screen fills at the old pace.
constexpr int kSaverWakeMilliseconds = 15;
constexpr int kPollsPerMillisecond = 1;
// After a long stall (a suspended process) the saver does not try to catch up more than this.
constexpr std::int64_t kMostPollsPerWake = 1000;
// With the clock switched off nothing needs the time: the wait only wakes for the idle hook.
constexpr int kQuietWakeMilliseconds = 1000;

}  // namespace

std::int64_t KeyWait::MillisecondsOfDay() const {
  return platform::MillisecondsOfDay(door_.Machine().SystemClock().Now());
}

bool KeyWait::SaverRunning() const {
  return settings.clockEnabled && saver_.ClockIdleSeconds() > settings.saverTimeout;
}

// How long to block before the next poll: until the seconds field can next change while the
// count goes on, a short beat once the saver draws.
int KeyWait::NextWakeMilliseconds() const {
  if (!settings.clockEnabled) return kQuietWakeMilliseconds;
  if (SaverRunning()) return kSaverWakeMilliseconds;
  const std::int64_t intoSecond = MillisecondsOfDay() % 1000;
  return static_cast<int>(1000 - intoSecond);
}

platform::PcKey KeyWait::ReadUiKey() {
  saver_.ClockStart();
  slots_.SaveScreen(1);
  std::int64_t lastPoll = MillisecondsOfDay();
  for (;;) {
    std::int64_t polls = 1;
    if (SaverRunning()) {
      const std::int64_t now = MillisecondsOfDay();
      const std::int64_t elapsed =
          (now - lastPoll + platform::kMillisecondsPerDay) % platform::kMillisecondsPerDay;
      polls = std::clamp(elapsed * kPollsPerMillisecond, std::int64_t{1}, kMostPollsPerWake);
    }
    lastPoll = MillisecondsOfDay();
    for (std::int64_t i = 0; settings.clockEnabled && i < polls; ++i) {
      saver_.ClockTick(settings.saverTimeout);
    }
    if (settings.idleHook) settings.idleHook();
    if (door_.DoorKeyPressed()) break;
    door_.Machine().WaitForKey(NextWakeMilliseconds());
  }
  slots_.RestoreScreen(1);
  return door_.DoorReadKey();
}

}  // namespace ui
