#include "app/config/page_area.h"

#include <string>

#include "console/door_console.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"

namespace app {
namespace {

constexpr int kFrameRow = kFirstPageRow - 1;
constexpr int kInnerWidth = 67;
// The wipe takes in the frame's two borders and one row below it.
constexpr int kWipedRowsBeyondPage = 3;
constexpr int kWipedWidth = 71;

}  // namespace

void DrawPageFrame(int rows) {
  using platform::console::WriteLine;
  door::DoorSetColor(platform::kDarkGrey);
  door::DoorGotoXY(1, kFrameRow);
  WriteLine("\xD5" + std::string(kInnerWidth, '\xCD') + "\xB8");
  for (int row = 0; row < rows; ++row) WriteLine("\xB3" + std::string(kInnerWidth, ' ') + "\xB3");
  WriteLine("\xD4" + std::string(kInnerWidth, '\xCD') + "\xBE");
}

void WipePageArea(int rows) {
  door::DoorGotoXY(1, kFrameRow);
  for (int row = 0; row < rows + kWipedRowsBeyondPage; ++row) {
    platform::console::WriteLine(std::string(kWipedWidth, ' '));
  }
}

}  // namespace app
