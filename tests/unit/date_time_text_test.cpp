#include "util/date_time_text.h"

#include <gtest/gtest.h>

#include "test_machine.h"

namespace {

using testkit::TestMachine;

TEST(DateTimeText, AllFormsAtOneMoment) {
  TestMachine test;
  test.clock.Set({1995, 3, 7, 9, 5, 3, 7});
  EXPECT_EQ(util::TodayText().View(), "03-07-95");
  EXPECT_EQ(util::NowText(false, false).View(), "09:05");
  EXPECT_EQ(util::NowText(true, false).View(), "09:05:03");
  EXPECT_EQ(util::NowText(true, true).View(), "09:05:03.07");
  EXPECT_EQ(util::NowText(false, true).View(), "09:05.07");
  EXPECT_EQ(util::ClockTimeText().View(), "09:05:03");
  EXPECT_EQ(util::TimeText(true, true, true, true).View(), "09:05:03:07");
  EXPECT_EQ(util::TimeText(false, false, false, true).View(), "07");
  EXPECT_EQ(util::TimeText(false, true, false, true).View(), "05:07");
  EXPECT_EQ(util::TimeText(false, false, false, false).View(), "");
}

TEST(DateTimeText, YearsAndDayEdges) {
  TestMachine test;
  const struct {
    platform::ClockReading at;
    const char* today;
    const char* clock;
  } cases[] = {
      {{2000, 1, 1, 0, 0, 0, 0}, "01-01-00", "00:00:00"},
      {{1999, 12, 31, 23, 59, 59, 99}, "12-31-99", "23:59:59"},
      {{2026, 10, 15, 12, 30, 45, 50}, "10-15-26", "12:30:45"},
  };
  for (const auto& c : cases) {
    test.clock.Set(c.at);
    EXPECT_EQ(util::TodayText().View(), c.today);
    EXPECT_EQ(util::ClockTimeText().View(), c.clock);
  }
  EXPECT_EQ(util::NowText(true, true).View(), "12:30:45.50");
}

}  // namespace
