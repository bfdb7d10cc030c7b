/*
 * Stands in for clock, keyboard and random numbers so that tests run without real waiting. The
 * keyboard shares the clock and moves it forward itself whenever a key's idle time or a timeout
 * has to pass.
 */
#include "in_memory_devices.h"

namespace testkit {

void FakeClock::Set(const platform::ClockReading& reading) {
  date_ = reading;
  millisecondsOfDay_ = platform::MillisecondsOfDay(reading);
}

platform::ClockReading FakeClock::Now() {
  platform::ClockReading reading = date_;
  // Only the time of day wraps here; the date stays as set. 3723450 ms reads as 01:02:03.45.
  std::int64_t ms = millisecondsOfDay_ % platform::kMillisecondsPerDay;
  reading.hundredths = static_cast<int>(ms % 1000 / 10);
  ms /= 1000;
  reading.second = static_cast<int>(ms % 60);
  ms /= 60;
  reading.minute = static_cast<int>(ms % 60);
  reading.hour = static_cast<int>(ms / 60);
  return reading;
}

ScriptedKeyboard& ScriptedKeyboard::Type(platform::PcKey key, int idleMilliseconds) {
  script_.push_back({key, idleMilliseconds});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::Type(std::initializer_list<platform::PcKey> keys) {
  for (const platform::PcKey key : keys) Type(key);
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::TypeText(std::string_view text) {
  for (const char ch : text) Type(platform::CharacterKey(static_cast<std::uint8_t>(ch)));
  return *this;
}

std::int64_t ScriptedKeyboard::FrontReadyAt() {
  // Idle time counts from the first look at the front key and is then remembered, or each poll
  // would put the key off again. Needs a script that is not empty.
  if (!frontReadyAt_) frontReadyAt_ = clock_.Milliseconds() + script_.front().idleMilliseconds;
  return *frontReadyAt_;
}

bool ScriptedKeyboard::KeyWaiting() {
  return !script_.empty() && clock_.Milliseconds() >= FrontReadyAt();
}

bool ScriptedKeyboard::WaitForKey(int timeoutMilliseconds) {
  if (script_.empty()) throw KeyScriptExhausted();
  const std::int64_t now = clock_.Milliseconds();
  const std::int64_t readyAt = FrontReadyAt();
  if (readyAt <= now) return true;
  // A key idle for 300 ms, waited for 100 ms at a time, comes on the third wait.
  if (readyAt <= now + timeoutMilliseconds) {
    clock_.Advance(readyAt - now);
    return true;
  }
  clock_.Advance(timeoutMilliseconds);
  return false;
}

platform::PcKey ScriptedKeyboard::ReadKey() {
  if (script_.empty()) throw KeyScriptExhausted();
  const std::int64_t readyAt = FrontReadyAt();
  if (readyAt > clock_.Milliseconds()) clock_.Advance(readyAt - clock_.Milliseconds());
  const platform::PcKey key = script_.front().key;
  script_.pop_front();
  // The next key's idle time must start anew.
  frontReadyAt_.reset();
  return key;
}

int SequenceRandom::Below(int bound) {
  // Steps even for a bound of 0 or less, so every call moves the sequence on.
  state_ = state_ * 1103515245u + 12345u;
  return bound <= 0 ? 0 : static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(bound));
}

}  // namespace testkit
