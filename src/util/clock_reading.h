#pragma once

namespace util {

// A reading of the PC's clock: the date and the time of day down to hundredths.
struct ClockReading {
  int year = 1995;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

}  // namespace util
