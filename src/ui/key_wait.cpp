#include "ui/key_wait.h"

#include <algorithm>
#include <cstdint>

#include "console/door_console.h"
#include "platform/pc/machine.h"
#include "ui/screen_saver.h"
#include "ui/screen_slots.h"

// The key wait of the configuration screens and the field editor's shared state.
namespace ui {
namespace {

std::uint8_t lastKey = 0;
std::uint8_t editMode = 0;
bool insertFlag = false;
FieldEditorSettings settings;

// While the saver draws, the wait wakes this often and makes up for the polls a busy loop
// would have made meanwhile, one per millisecond, so the screen fills at the old pace.
constexpr int kSaverWakeMilliseconds = 15;
constexpr int kPollsPerMillisecond = 1;
// After a long stall (a suspended process) the saver does not try to catch up more than this.
constexpr std::int64_t kMostPollsPerWake = 1000;
// With the clock switched off nothing needs the time: the wait only wakes for the idle hook.
constexpr int kQuietWakeMilliseconds = 1000;

std::int64_t MillisecondsOfDay() {
  return platform::MillisecondsOfDay(platform::TheMachine().SystemClock().Now());
}

bool SaverRunning() {
  return settings.clockEnabled && ClockIdleSeconds() > settings.saverTimeout;
}

// How long to block before the next poll: until the seconds field can next change while the
// count goes on, a short beat once the saver draws.
int NextWakeMilliseconds() {
  if (!settings.clockEnabled) return kQuietWakeMilliseconds;
  if (SaverRunning()) return kSaverWakeMilliseconds;
  const std::int64_t intoSecond = MillisecondsOfDay() % 1000;
  return static_cast<int>(1000 - intoSecond);
}

}  // namespace

std::uint8_t& LastKey() {
  return lastKey;
}
std::uint8_t& EditMode() {
  return editMode;
}
bool& InsertFlag() {
  return insertFlag;
}
FieldEditorSettings& EditorSettings() {
  return settings;
}

void FieldEditorInit() {
  settings = FieldEditorSettings{};
  lastKey = 0;
  editMode = 0;
  insertFlag = false;
}

bool ReadUiKey(std::uint8_t& key) {
  ClockStart();
  SaveScreen(1);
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
      ClockTick(settings.saverTimeout);
    }
    if (settings.idleHook) settings.idleHook();
    if (door::DoorKeyPressed()) break;
    platform::TheMachine().WaitForKey(NextWakeMilliseconds());
  }
  RestoreScreen(1);

  const char first = door::DoorReadKey();
  if (first != 0) {
    key = static_cast<std::uint8_t>(first);
    return false;
  }
  key = static_cast<std::uint8_t>(door::DoorReadKey());
  return true;
}

}  // namespace ui
