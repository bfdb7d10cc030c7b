#pragma once

#include <cstdint>

#include "platform/pc/machine.h"
#include "platform/pc/surface.h"
#include "util/counted_string.h"

// The on-screen clock that blanks the screen while the key wait goes on too long.
namespace ui {

class ScreenSaver {
 public:
  // The clock is the machine's, drawn on its surface at places its random source picks.
  explicit ScreenSaver(platform::Machine& machine) : machine_(machine), surface_(machine) {}

  // A fresh count: no idle seconds, the seconds field of now, a random place for the clock.
  void ClockStart();
  // One poll of the key wait: counts a second whenever the clock's seconds field has changed
  // since the last count; once more than the timeout has been counted, blanks one random cell
  // and draws the clock, and moves the clock every second.
  void ClockTick(std::uint16_t timeoutSeconds);

  // Seconds counted since ClockStart; never more than the timeout + 1.
  int ClockIdleSeconds() const { return idleSeconds_; }

 private:
  util::CountedString ClockText() const;
  int SecondsField() const;
  int RandomFrom1To(int highest) const;
  void PlaceClockAtRandom();

  platform::Machine& machine_;
  platform::Surface surface_;

  int lastSecond_ = 0;
  int idleSeconds_ = 0;
  int clockX_ = 1;
  int clockY_ = 1;
};

}  // namespace ui
