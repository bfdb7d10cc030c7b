/*
 * Lets the user step the text and subject colours on a framed page of sample lines. The colours
 * are copied out of the configuration as numbers, stepped and drawn in that copy, and written back
 * as text once the loop ends. Return is the one key that ends it, so there is no way to leave and
 * drop the steps made.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/config/config_pages.h"
#include "app/config/page_area.h"
#include "app/config/screen_keys.h"
#include "app/model/config_file.h"
#include "platform/pc/pc_colors.h"
#include "ui/row_selection.h"
#include "util/text_routines.h"

namespace app {
namespace {

constexpr std::uint8_t kTextColumn = 2;
// Column 25 lies in the gap between the two halves of a sample line, so neither the marker nor the
// blanks that erase it touch the words.
constexpr std::uint8_t kMarkerColumn = 25;
// The help line is the page's first row; the samples follow it.
constexpr int kHelpRow = 0;
constexpr int kFirstSampleRow = 1;

constexpr std::string_view kHelpLine =
    " Space = Change Color     Return = Ready   Up/Down = Change Sample";

// One colour of the configuration and its sample line.
struct Sample {
  std::string_view text;
  ConfigLine line;
};
constexpr std::array kSamples{
    Sample{" Text Color Sample                Text Color Sample ", ConfigLine::kTextColor},
    Sample{" Subject Color Sample             Subject Color Sample", ConfigLine::kSubjectColor},
};
constexpr int kSampleCount = static_cast<int>(kSamples.size());

std::uint8_t ScreenRowOfSample(int sample) {
  return static_cast<std::uint8_t>(PageRow(kFirstSampleRow + sample));
}

void DrawSample(const door::DoorConsole& door, int sample, std::int16_t color) {
  // Only the low byte is used for drawing: a 300 read from the file draws as 44, yet the number
  // kept for saving stays 300.
  door.DoorSetColor(static_cast<std::uint8_t>(color));
  door.DoorGotoXY(kTextColumn, ScreenRowOfSample(sample));
  door.Surface().WriteLine(kSamples[static_cast<std::size_t>(sample)].text);
}

void WriteAtMarker(const door::DoorConsole& door, int sample, std::string_view text) {
  door.DoorGotoXY(kMarkerColumn, ScreenRowOfSample(sample));
  door.Surface().WriteLine(text);
}

// Space steps 1 to 15 and round again; a value from outside joins the cycle at its first step.
std::int16_t NextColor(std::int16_t color) {
  const int next = color + 1;
  // Examples: 15 gives 16 and so 1, 0 gives 1, and -5 gives 15. The sum is an int, so 32767 does
  // not overflow.
  if (next < 1) return 15;
  if (next > 15) return 1;
  return static_cast<std::int16_t>(next);
}

}  // namespace

platform::PcKey ColorsPage(ConfigScreens& screens, platform::PcKey key) {
  NewsConfig& config = screens.config;
  const door::DoorConsole& door = screens.ui.door;

  DrawPageFrame(door, kFirstSampleRow + kSampleCount);
  door.DoorSetColor(platform::kLightGrey);
  door.DoorGotoXY(kTextColumn, static_cast<std::uint8_t>(PageRow(kHelpRow)));
  door.Surface().WriteLine(kHelpLine);

  std::array<std::int16_t, kSamples.size()> colors{};
  for (int sample = 0; sample < kSampleCount; ++sample) {
    const std::size_t at = static_cast<std::size_t>(sample);
    colors[at] = util::ValOrZero(config.Line(kSamples[at].line).View());
    DrawSample(door, sample, colors[at]);
  }

  ui::RowSelection selection(kSampleCount);
  // The menu's key is handled before the first read. It is Return there, which changes no colour
  // and has been replaced by a new key before the loop's end tests it.
  key = ScreenKey(key);
  do {
    const std::size_t chosen = static_cast<std::size_t>(selection.Selected());
    if (key == platform::keys::kSpace) colors[chosen] = NextColor(colors[chosen]);
    selection.DrawSelectedFirst([&](int sample, bool selected) {
      // An unselected row keeps the colour it was last drawn in, so just its marker has to go.
      if (!selected) {
        WriteAtMarker(door, sample, "        ");
        return;
      }
      DrawSample(door, sample, colors[chosen]);
      door.DoorSetColor(platform::kWhite);
      WriteAtMarker(door, sample, "<<->>");
    });

    door.Surface().SetCursorShape(platform::CursorShape::kHidden);
    key = ScreenKey(screens.ui.keys.ReadUiKey());
    selection.Follow(key);
  } while (key != platform::keys::kEnter);

  WipePageArea(door, kFirstSampleRow + kSampleCount);
  // Plain decimal, with a minus sign for a negative value read from the file and never stepped.
  for (std::size_t at = 0; at < kSamples.size(); ++at) {
    config.Line(kSamples[at].line).Assign(std::to_string(colors[at]));
  }
  return key;
}

}  // namespace app
