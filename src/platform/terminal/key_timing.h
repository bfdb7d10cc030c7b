#pragma once

#include <chrono>

// The two lengths of time that the terminal session keeps by the steady clock, apart from the
// waits themselves, so that they can be tested with a clock of the test's own.
namespace platform {

using SteadyClock = std::chrono::steady_clock;

// The rest of a sequence whose Esc was taken alone (a slow link split it) is a late tail, and is
// dropped, only while it comes within four escape waits of the cut, and never sooner than 100 ms
// nor later than 1 s after it; after that, a "[" or "O" typed by hand is a key.
class LateTailWindow {
 public:
  explicit LateTailWindow(std::chrono::milliseconds escapeWait);
  std::chrono::milliseconds Length() const { return length_; }
  // True when bytes that arrived then still belong to the sequence cut at cutOff.
  bool Holds(SteadyClock::time_point cutOff, SteadyClock::time_point arrived) const {
    return arrived <= cutOff + length_;
  }

 private:
  std::chrono::milliseconds length_;
};

// A long run without waits shows its screen every tenth of a second, no more often.
class BusyShowPace {
 public:
  static constexpr std::chrono::milliseconds kInterval{100};
  bool Due(SteadyClock::time_point now) const { return now - lastShownAt_ >= kInterval; }
  void Shown(SteadyClock::time_point now) { lastShownAt_ = now; }

 private:
  SteadyClock::time_point lastShownAt_{};
};

}  // namespace platform
