#include "util/date_time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeText, AllFormsAtOneMoment) {
  const util::ClockReading now{1995, 3, 7, 9, 5, 3, 7};
  EXPECT_EQ(util::TodayText(now).Str(), "03-07-95");
  EXPECT_EQ(util::NowText(now, false, false).Str(), "09:05");
  EXPECT_EQ(util::NowText(now, true, false).Str(), "09:05:03");
  EXPECT_EQ(util::NowText(now, true, true).Str(), "09:05:03.07");
  EXPECT_EQ(util::NowText(now, false, true).Str(), "09:05.07");
  EXPECT_EQ(util::ClockTimeText(now).Str(), "09:05:03");
  EXPECT_EQ(util::TimeText(now, true, true, true, true).Str(), "09:05:03:07");
  EXPECT_EQ(util::TimeText(now, false, false, false, true).Str(), "07");
  EXPECT_EQ(util::TimeText(now, false, true, false, true).Str(), "05:07");
  EXPECT_EQ(util::TimeText(now, false, false, false, false).Str(), "");
}

TEST(DateTimeText, YearsAndDayEdges) {
  const struct {
    util::ClockReading at;
    const char* today;
    const char* clock;
  } cases[] = {
      {{2000, 1, 1, 0, 0, 0, 0}, "01-01-00", "00:00:00"},
      {{1999, 12, 31, 23, 59, 59, 99}, "12-31-99", "23:59:59"},
      {{2026, 10, 15, 12, 30, 45, 50}, "10-15-26", "12:30:45"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(util::TodayText(c.at).Str(), c.today);
    EXPECT_EQ(util::ClockTimeText(c.at).Str(), c.clock);
  }
  EXPECT_EQ(util::NowText(cases[2].at, true, true).Str(), "12:30:45.50");
}

}  // namespace
