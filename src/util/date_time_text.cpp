/*
 * Turns clock readings into date and time texts by padding each field to two digits and joining
 * the results with separators, without checking that the values form a real date.
 */
#include "util/date_time_text.h"

#include <array>

#include "util/text_routines.h"

namespace util {
namespace {

CountedString TwoDigits(int value) {
  return PadLeft(IntToText(value).View(), 2, '0');
}

}  // namespace

CountedString TodayText(const ClockReading& now) {
  CountedString text = TwoDigits(now.month);
  text += '-';
  text += TwoDigits(now.day).View();
  text += '-';
  // Only the last two digits of the year are kept, so 1995 gives 95 and 2004 gives 04.
  text += TwoDigits(now.year % 100).View();
  return LeftText(8, text.View());
}

CountedString NowText(const ClockReading& now, bool withSeconds, bool withHundredths) {
  CountedString text = TwoDigits(now.hour);
  text += ':';
  text += TwoDigits(now.minute).View();
  if (withSeconds) {
    text += ':';
    text += TwoDigits(now.second).View();
  }
  // A point sets the hundredths off here, while TimeText puts a colon before them.
  if (withHundredths) {
    text += '.';
    text += TwoDigits(now.hundredths).View();
  }
  return LeftText(15, text.View());
}

CountedString TimeText(const ClockReading& now, bool withHours, bool withMinutes, bool withSeconds,
                       bool withHundredths) {
  const std::array<std::pair<bool, int>, 4> fields{{
      {withHours, now.hour},
      {withMinutes, now.minute},
      {withSeconds, now.second},
      {withHundredths, now.hundredths},
  }};
  CountedString text;
  for (const auto& [wanted, value] : fields) {
    if (!wanted) continue;
    // The colon depends on text already being there, so minute 5 and second 7 without the hours
    // give 05:07, with no leading colon.
    if (!text.Empty()) text += ':';
    text += TwoDigits(value).View();
  }
  return text;
}

CountedString ClockTimeText(const ClockReading& now) {
  return TimeText(now, true, true, true, false);
}

}  // namespace util
