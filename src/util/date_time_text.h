#pragma once

#include "util/clock_reading.h"
#include "util/counted_string.h"

// The date and the time of day of a clock reading as texts.
namespace util {

CountedString TodayText(const ClockReading& now);  // "MM-DD-YY"
CountedString NowText(const ClockReading& now, bool withSeconds,
                      bool withHundredths);  // "hh:mm[:ss][.hh]"
CountedString TimeText(const ClockReading& now, bool withHours, bool withMinutes, bool withSeconds,
                       bool withHundredths);
CountedString ClockTimeText(const ClockReading& now);  // "hh:mm:ss"

}  // namespace util
