#pragma once

#include <cstdint>

// The on-screen clock that blanks the screen while the key wait goes on too long.
namespace ui {

class ScreenSaver {
 public:
  // A fresh count: no idle seconds, the seconds field of now, a random place for the clock.
  void ClockStart();
  // One poll of the key wait: counts a second whenever the clock's seconds field has changed
  // since the last count; once more than the timeout has been counted, blanks one random cell
  // and draws the clock, and moves the clock every second.
  void ClockTick(std::uint16_t timeoutSeconds);

  // Seconds counted since ClockStart; never more than the timeout + 1.
  int ClockIdleSeconds() const { return idleSeconds_; }

 private:
  void PlaceClockAtRandom();

  int lastSecond_ = 0;
  int idleSeconds_ = 0;
  int clockX_ = 1;
  int clockY_ = 1;
};

}  // namespace ui
