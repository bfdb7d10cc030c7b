/*
 * Checks which output of platform::Display is live: drawn screens while it counts as a terminal,
 * plain text once it has switched. One capturing device serves as both outputs, so its counts and
 * texts show what got through and what was dropped.
 */
#include "platform/pc/display.h"

#include <gtest/gtest.h>

#include "in_memory_devices.h"

namespace {

using testkit::CapturingDisplay;

TEST(Display, ARunThatLeavesTheTerminalShowsNoMoreCellsAndWritesPlainText) {
  CapturingDisplay device;
  device.GiveRowBelow();
  platform::Display display(device, device, true);
  const platform::ScreenBuffer screen;
  display.Show(screen);
  // Dropped while cells are drawn, which is why PlainTextSeen is still empty below.
  display.PlainText("not while drawn");
  EXPECT_TRUE(display.IsTerminal());
  EXPECT_TRUE(display.HasRowBelowScreen());
  EXPECT_EQ(device.Shows(), 1);
  EXPECT_EQ(device.PlainTextSeen(), "");

  display.SwitchToPlainText();
  // Neither call may reach the device now: the count stays at the 1 from before the switch.
  display.Show(screen);
  display.ShowWhileBusy(screen);
  display.PlainText("text ");
  display.PlainGlyphs("glyphs");
  EXPECT_FALSE(display.IsTerminal());
  EXPECT_FALSE(display.HasRowBelowScreen());
  EXPECT_FALSE(display.Size().has_value());
  EXPECT_EQ(device.Shows(), 1);
  // Glyph text lands in both records, so it follows "text " here and stands alone in
  // GlyphTextSeen.
  EXPECT_EQ(device.PlainTextSeen(), "text glyphs");
  EXPECT_EQ(device.GlyphTextSeen(), "glyphs");
}

// A cell display in the background of its terminal, or in front of it.
class PlacedDisplay : public CapturingDisplay {
 public:
  explicit PlacedDisplay(bool background) : background_(background) {}
  bool InBackground() override { return background_; }

 private:
  bool background_;
};

TEST(Display, OnlyARunInTheBackgroundOfItsTerminalTurnsToPlainTextThere) {
  const struct {
    bool terminal;
    bool background;
    bool terminalAfter;
  } cases[] = {
      {true, true, false},
      {true, false, true},
      {false, true, false},
      {false, false, false},
  };
  for (const auto& c : cases) {
    PlacedDisplay device(c.background);
    platform::Display display(device, device, c.terminal);
    display.SwitchToPlainTextInBackground();
    EXPECT_EQ(display.IsTerminal(), c.terminalAfter) << c.terminal << c.background;
  }
}

}  // namespace
