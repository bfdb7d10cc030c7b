#pragma once

#include "util/counted_string.h"

// Today's date and the time of day as texts, read from the machine's clock.
namespace util {

CountedString TodayText();                                     // "MM-DD-YY"
CountedString NowText(bool withSeconds, bool withHundredths);  // "hh:mm[:ss][.hh]"
CountedString TimeText(bool withHours, bool withMinutes, bool withSeconds, bool withHundredths);
CountedString ClockTimeText();  // "hh:mm:ss"

}  // namespace util
