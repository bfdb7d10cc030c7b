#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/config/config_pages.h"
#include "app/config/page_area.h"
#include "app/config/screen_keys.h"
#include "app/model/config_file.h"
#include "console/door_console.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"
#include "ui/direct_write.h"
#include "ui/key_wait.h"
#include "util/text_routines.h"

namespace app {
namespace {

constexpr std::uint8_t kTextColumn = 2;
constexpr std::uint8_t kMarkerColumn = 25;
constexpr std::uint8_t kHelpRow = 14;

constexpr std::string_view kHelpLine =
    " Space = Change Color     Return = Ready   Up/Down = Change Sample";

struct Sample {
  std::uint8_t row;
  std::string_view text;
};
constexpr std::array<Sample, 2> kSamples{{
    {15, " Text Color Sample                Text Color Sample "},
    {16, " Subject Color Sample             Subject Color Sample"},
}};

void DrawSample(const Sample& sample, std::int16_t color) {
  door::DoorSetColor(static_cast<std::uint8_t>(color));
  door::DoorGotoXY(kTextColumn, sample.row);
  platform::console::WriteLine(sample.text);
}

void WriteAtColumn(std::uint8_t row, std::string_view text) {
  door::DoorGotoXY(kMarkerColumn, row);
  platform::console::WriteLine(text);
}

// Space steps 1 to 15 and round again; a value from outside joins the cycle at its first step.
std::int16_t NextColor(std::int16_t color) {
  const int next = color + 1;
  if (next < 1) return 15;
  if (next > 15) return 1;
  return static_cast<std::int16_t>(next);
}

}  // namespace

void ColorsPage() {
  NewsConfig& config = TheNewsConfig();
  std::uint8_t& lastKey = ui::LastKey();

  DrawPageFrame();
  door::DoorSetColor(platform::kLightGrey);
  door::DoorGotoXY(kTextColumn, kHelpRow);
  platform::console::WriteLine(kHelpLine);

  std::array<std::int16_t, 2> colors{util::ValOrZero(config.TextColor().View()),
                                     util::ValOrZero(config.SubjectColor().View())};
  DrawSample(kSamples[0], colors[0]);
  DrawSample(kSamples[1], colors[1]);

  int selected = 1;
  do {
    if (selected < 1) selected = 2;
    if (selected > 2) selected = 1;
    const std::size_t chosen = static_cast<std::size_t>(selected - 1);
    if (lastKey == kKeySpace) colors[chosen] = NextColor(colors[chosen]);
    DrawSample(kSamples[chosen], colors[chosen]);

    door::DoorSetColor(platform::kWhite);
    WriteAtColumn(kSamples[chosen].row, "<<->>");
    WriteAtColumn(kSamples[1 - chosen].row, "        ");

    ui::HideCursor();
    ui::ReadUiKey(lastKey);
    if (lastKey == kKeyDown) ++selected;
    if (lastKey == kKeyUp) --selected;
  } while (lastKey != kKeyReturn);

  WipePageArea();
  // Plain decimal, with a minus sign for a negative value read from the file and never stepped.
  config.TextColor().Assign(std::to_string(colors[0]));
  config.SubjectColor().Assign(std::to_string(colors[1]));
}

}  // namespace app
