#include <array>
#include <string_view>

#include "app/config/config_pages.h"
#include "app/config/page_area.h"
#include "app/config/screen_keys.h"
#include "app/model/config_file.h"
#include "console/door_console.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"
#include "ui/direct_write.h"
#include "ui/field_editor.h"
#include "ui/key_wait.h"

namespace app {
namespace {

constexpr std::uint8_t kFieldColor = 0x74;  // red on light grey
constexpr std::uint8_t kFieldClass = 1;
constexpr std::uint8_t kLabelColumn = 2;
constexpr int kValueColumn = 18;

struct PageField {
  std::uint8_t row;
  std::string_view label;
  ConfigLine line;
  int width;  // field width and maximum length
};
using PageFields = std::array<PageField, 3>;

constexpr PageFields kSiteInfoFields{{
    {14, " BBS-Name     : ", ConfigLine::kBbsName, 30},
    {15, " Sysop-Name   : ", ConfigLine::kSysopName, 20},
    {16, " Max. Speed   : ", ConfigLine::kMaxSpeed, 30},
}};

constexpr PageFields kFileNameFields{{
    {14, " ANSI-Output  : ", ConfigLine::kAnsiOutput, 30},
    {15, " ASCII-Output : ", ConfigLine::kAsciiOutput, 30},
    {16, " LogFile      : ", ConfigLine::kLogFile, 30},
}};

int Wrapped(int field) {
  if (field < 1) return 3;
  if (field > 3) return 1;
  return field;
}

// Both text pages: three labelled values, Up and Down choose one, Return edits it, Esc leaves.
void RunTextPage(const PageFields& fields) {
  using platform::console::Write;
  using platform::console::WriteLine;
  std::uint8_t& lastKey = ui::LastKey();
  NewsConfig& config = TheNewsConfig();

  lastKey = kKeySpace;
  DrawPageFrame();
  int selected = 1;
  do {
    selected = Wrapped(selected);
    for (const PageField& field : fields) {
      door::DoorSetColor(platform::kCyan);
      door::DoorGotoXY(kLabelColumn, field.row);
      Write(field.label);
      door::DoorSetColor(platform::kYellow);
      platform::console::WriteGlyphs(config.Line(field.line).View());
      WriteLine();
    }
    const PageField& current = fields[static_cast<std::size_t>(selected - 1)];
    door::DoorSetColor(platform::kLightCyan);
    door::DoorGotoXY(kLabelColumn, current.row);
    WriteLine(current.label);

    if (lastKey == kKeyReturn) {
      ui::EditField(kValueColumn, current.row, current.width, current.width,
                    config.Line(current.line), kFieldClass, ui::EditMode(), ui::InsertFlag(),
                    kFieldColor);
    }
    ui::HideCursor();
    door::DoorSetColor(platform::kCyan);
    ui::ReadUiKey(lastKey);
    if (lastKey == kKeyDown) ++selected;
    if (lastKey == kKeyUp) --selected;
  } while (lastKey != kKeyEsc);

  lastKey = kKeySpace;
  WipePageArea();
}

}  // namespace

void SiteInfoPage() {
  RunTextPage(kSiteInfoFields);
}

void FileNamesPage() {
  RunTextPage(kFileNameFields);
}

}  // namespace app
