/*
 * Pins the exact text that the util functions make from a ClockReading. Each reading is written
 * out by hand, so the results depend on no system clock.
 */
#include "util/date_time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeText, AllFormsAtOneMoment) {
  const util::ClockReading now{1995, 3, 7, 9, 5, 3, 7};
  EXPECT_EQ(util::TodayText(now).View(), "03-07-95");
  EXPECT_EQ(util::NowText(now, false, false).View(), "09:05");
  EXPECT_EQ(util::NowText(now, true, false).View(), "09:05:03");
  EXPECT_EQ(util::NowText(now, true, true).View(), "09:05:03.07");
  EXPECT_EQ(util::NowText(now, false, true).View(), "09:05.07");
  EXPECT_EQ(util::ClockTimeText(now).View(), "09:05:03");
  // TimeText joins the fields switched on with colons, the hundredths included, where NowText puts
  // a point before them; with every field off the text is empty.
  EXPECT_EQ(util::TimeText(now, true, true, true, true).View(), "09:05:03:07");
  EXPECT_EQ(util::TimeText(now, false, false, false, true).View(), "07");
  EXPECT_EQ(util::TimeText(now, false, true, false, true).View(), "05:07");
  EXPECT_EQ(util::TimeText(now, false, false, false, false).View(), "");
}

// The year keeps only its last two digits, so 2000 gives 00, and midnight is hour 00, not 12.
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
    EXPECT_EQ(util::TodayText(c.at).View(), c.today);
    EXPECT_EQ(util::ClockTimeText(c.at).View(), c.clock);
  }
  EXPECT_EQ(util::NowText(cases[2].at, true, true).View(), "12:30:45.50");
}

}  // namespace
