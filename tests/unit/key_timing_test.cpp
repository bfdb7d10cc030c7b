// The terminal session's two lengths of time, on a steady clock of the test's own: the late-tail
// window after a lone Esc and the pace of the screen while a long run works.
#include "platform/terminal/key_timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using platform::BusyShowPace;
using platform::LateTailWindow;
using platform::SteadyClock;
using namespace std::chrono_literals;

// A moment well after the clock's start.
const SteadyClock::time_point kCut = SteadyClock::time_point{} + 1h;

TEST(LateTailWindow, IsFourEscapeWaitsBetween100MillisecondsAndOneSecond) {
  struct Case {
    std::chrono::milliseconds escapeWait;
    std::chrono::milliseconds window;
  };
  const std::vector<Case> cases{
      {50ms, 200ms}, {100ms, 400ms},  {26ms, 104ms},   {25ms, 100ms},
      {0ms, 100ms},  {250ms, 1000ms}, {300ms, 1000ms}, {60000ms, 1000ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapeWait.count());
    const LateTailWindow window(c.escapeWait);
    EXPECT_EQ(window.Length(), c.window);
    EXPECT_TRUE(window.Holds(kCut, kCut));
    EXPECT_TRUE(window.Holds(kCut, kCut + c.window));
    EXPECT_FALSE(window.Holds(kCut, kCut + c.window + 1ms));
  }
}

TEST(BusyShowPace, ShowsEveryTenthOfASecondAndNoMoreOften) {
  BusyShowPace pace;
  EXPECT_TRUE(pace.Due(kCut));  // never shown yet
  pace.Shown(kCut);
  EXPECT_FALSE(pace.Due(kCut));
  EXPECT_FALSE(pace.Due(kCut + 99ms));
  EXPECT_TRUE(pace.Due(kCut + 100ms));
  pace.Shown(kCut + 130ms);
  EXPECT_FALSE(pace.Due(kCut + 229ms));
  EXPECT_TRUE(pace.Due(kCut + 230ms));
}

}  // namespace
