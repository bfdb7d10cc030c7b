#pragma once

#include <random>

#include "platform/pc/devices.h"

namespace platform {

// The system's local time of day, and real waiting.
class SystemClock : public Clock {
 public:
  ClockReading Now() override;
  void Sleep(int milliseconds) override;
};

class SystemRandom : public RandomSource {
 public:
  SystemRandom();
  int Below(int bound) override;

 private:
  std::mt19937 engine_;
};

}  // namespace platform
