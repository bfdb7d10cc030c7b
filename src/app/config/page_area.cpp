#include "app/config/page_area.h"

#include <string>

#include "console/door_console.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"

namespace app {
namespace {

constexpr int kFirstRow = 13;
constexpr int kInnerWidth = 67;
constexpr int kWipedRows = 6;
constexpr int kWipedWidth = 71;

}  // namespace

void DrawPageFrame() {
  using platform::console::WriteLine;
  door::DoorSetColor(platform::kDarkGrey);
  door::DoorGotoXY(1, kFirstRow);
  WriteLine("\xD5" + std::string(kInnerWidth, '\xCD') + "\xB8");
  for (int row = 0; row < 3; ++row) WriteLine("\xB3" + std::string(kInnerWidth, ' ') + "\xB3");
  WriteLine("\xD4" + std::string(kInnerWidth, '\xCD') + "\xBE");
}

void WipePageArea() {
  door::DoorGotoXY(1, kFirstRow);
  for (int row = 0; row < kWipedRows; ++row) {
    platform::console::WriteLine(std::string(kWipedWidth, ' '));
  }
}

}  // namespace app
