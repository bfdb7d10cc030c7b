#include "util/date_time_text.h"

#include <array>

#include "platform/machine.h"
#include "util/text_routines.h"

namespace util {
namespace {

CountedString TwoDigits(int value) {
  return PadLeft(IntToText(value).View(), 2, '0');
}

}  // namespace

CountedString TodayText() {
  const platform::ClockReading now = platform::TheMachine().SystemClock().Now();
  CountedString text = TwoDigits(now.month);
  text += '-';
  text += TwoDigits(now.day).View();
  text += '-';
  text += TwoDigits(now.year % 100).View();
  return LeftText(8, text.View());
}

CountedString NowText(bool withSeconds, bool withHundredths) {
  const platform::ClockReading now = platform::TheMachine().SystemClock().Now();
  CountedString text = TwoDigits(now.hour);
  text += ':';
  text += TwoDigits(now.minute).View();
  if (withSeconds) {
    text += ':';
    text += TwoDigits(now.second).View();
  }
  if (withHundredths) {
    text += '.';
    text += TwoDigits(now.hundredths).View();
  }
  return LeftText(15, text.View());
}

CountedString TimeText(bool withHours, bool withMinutes, bool withSeconds, bool withHundredths) {
  const platform::ClockReading now = platform::TheMachine().SystemClock().Now();
  const std::array<std::pair<bool, int>, 4> fields{{
      {withHours, now.hour},
      {withMinutes, now.minute},
      {withSeconds, now.second},
      {withHundredths, now.hundredths},
  }};
  CountedString text;
  for (const auto& [wanted, value] : fields) {
    if (!wanted) continue;
    if (!text.Empty()) text += ':';
    text += TwoDigits(value).View();
  }
  return text;
}

CountedString ClockTimeText() {
  return TimeText(true, true, true, false);
}

}  // namespace util
