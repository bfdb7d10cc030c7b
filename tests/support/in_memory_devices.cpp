#include "in_memory_devices.h"

namespace platform {
void FakeClock::Set(const ClockReading& reading) {
  date_ = reading;
  millisecondsOfDay_ = MillisecondsOfDay(reading);
}

ClockReading FakeClock::Now() {
  ClockReading reading = date_;
  std::int64_t ms = millisecondsOfDay_ % kMillisecondsPerDay;
  reading.hundredths = static_cast<int>(ms % 1000 / 10);
  ms /= 1000;
  reading.second = static_cast<int>(ms % 60);
  ms /= 60;
  reading.minute = static_cast<int>(ms % 60);
  reading.hour = static_cast<int>(ms / 60);
  return reading;
}

void ScriptedKeyboard::TypeText(std::string_view text) {
  for (const char ch : text) TypeChar(static_cast<std::uint8_t>(ch));
}

std::int64_t ScriptedKeyboard::FrontReadyAt() {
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
  if (readyAt <= now + timeoutMilliseconds) {
    clock_.Advance(readyAt - now);
    return true;
  }
  clock_.Advance(timeoutMilliseconds);
  return false;
}

PcKey ScriptedKeyboard::ReadKey() {
  if (script_.empty()) throw KeyScriptExhausted();
  const std::int64_t readyAt = FrontReadyAt();
  if (readyAt > clock_.Milliseconds()) clock_.Advance(readyAt - clock_.Milliseconds());
  const PcKey key = script_.front().key;
  script_.pop_front();
  frontReadyAt_.reset();
  return key;
}

int SequenceRandom::Below(int bound) {
  state_ = state_ * 1103515245u + 12345u;
  return bound <= 0 ? 0 : static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(bound));
}

}  // namespace platform
