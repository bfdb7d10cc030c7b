#include <array>
#include <span>
#include <string_view>

#include "app/config/config_pages.h"
#include "app/config/page_area.h"
#include "app/config/screen_keys.h"
#include "app/model/config_file.h"
#include "platform/pc/pc_colors.h"
#include "ui/row_selection.h"

namespace app {
namespace {

constexpr std::uint8_t kFieldColor = 0x74;  // red on light grey
constexpr ui::FieldClass kFieldClass = ui::FieldClass::kFreeText;
constexpr std::uint8_t kLabelColumn = 2;
constexpr int kValueColumn = 18;

// One labelled value of a page, on the page's rows in the order of its table.
struct PageField {
  std::string_view label;
  ConfigLine line;
  int width;  // field width and maximum length
};

constexpr std::array kSiteInfoFields{
    PageField{" BBS-Name     : ", ConfigLine::kBbsName, 30},
    PageField{" Sysop-Name   : ", ConfigLine::kSysopName, 20},
    PageField{" Max. Speed   : ", ConfigLine::kMaxSpeed, 30},
};

constexpr std::array kFileNameFields{
    PageField{" ANSI-Output  : ", ConfigLine::kAnsiOutput, 30},
    PageField{" ASCII-Output : ", ConfigLine::kAsciiOutput, 30},
    PageField{" LogFile      : ", ConfigLine::kLogFile, 30},
};

// Both text pages: labelled values, Up and Down choose one, Return edits it, Esc leaves.
platform::PcKey RunTextPage(ConfigScreens& screens, std::span<const PageField> fields) {
  const door::DoorConsole& door = screens.ui.door;
  const platform::Surface& surface = door.Surface();
  NewsConfig& config = screens.config;
  const int rows = static_cast<int>(fields.size());

  platform::PcKey key = platform::keys::kSpace;
  DrawPageFrame(door, rows);
  ui::RowSelection selection(rows);
  do {
    selection.DrawSelectedOver([&](int row, bool selected) {
      const PageField& field = fields[static_cast<std::size_t>(row)];
      door.DoorGotoXY(kLabelColumn, static_cast<std::uint8_t>(PageRow(row)));
      if (selected) {
        door.DoorSetColor(platform::kLightCyan);
        surface.WriteLine(field.label);
        return;
      }
      door.DoorSetColor(platform::kCyan);
      surface.Write(field.label);
      door.DoorSetColor(platform::kYellow);
      surface.WriteGlyphs(config.Line(field.line).View());
      surface.WriteLine();
    });

    if (key == platform::keys::kEnter) {
      const PageField& current = fields[static_cast<std::size_t>(selection.Selected())];
      // How editing ended does not matter here: the next key is read below either way.
      (void)screens.ui.editor.EditField({kValueColumn, PageRow(selection.Selected()), current.width,
                                         current.width, kFieldClass, kFieldColor},
                                        config.Line(current.line));
    }
    surface.SetCursorShape(platform::CursorShape::kHidden);
    door.DoorSetColor(platform::kCyan);
    key = ScreenKey(screens.ui.keys.ReadUiKey());
    selection.Follow(key);
  } while (key != platform::keys::kEsc);

  WipePageArea(door, rows);
  // The menu sees a Space, so the Esc that left the page does not go on to the save dialog.
  return platform::keys::kSpace;
}

}  // namespace

platform::PcKey SiteInfoPage(ConfigScreens& screens, platform::PcKey /*key*/) {
  return RunTextPage(screens, kSiteInfoFields);
}

platform::PcKey FileNamesPage(ConfigScreens& screens, platform::PcKey /*key*/) {
  return RunTextPage(screens, kFileNameFields);
}

}  // namespace app
