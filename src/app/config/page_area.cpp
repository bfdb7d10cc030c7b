/*
 * Draws and wipes the box that the configuration pages share. Both start on the row above the
 * first page row and step down by one WriteLine per row, so a page must pass both the same row
 * count.
 */
#include "app/config/page_area.h"

#include <string>

#include "platform/pc/pc_colors.h"

namespace app {
namespace {

constexpr int kFrameRow = kFirstPageRow - 1;
constexpr int kInnerWidth = 67;
// The wipe takes in the frame's two borders and one row below it.
constexpr int kWipedRowsBeyondPage = 3;
constexpr int kWipedWidth = 71;

}  // namespace

void DrawPageFrame(const door::DoorConsole& door, int rows) {
  const platform::Surface& surface = door.Surface();
  door.DoorSetColor(platform::kDarkGrey);
  door.DoorGotoXY(1, kFrameRow);
  surface.WriteLine("\xD5" + std::string(kInnerWidth, '\xCD') + "\xB8");
  for (int row = 0; row < rows; ++row)
    surface.WriteLine("\xB3" + std::string(kInnerWidth, ' ') + "\xB3");
  surface.WriteLine("\xD4" + std::string(kInnerWidth, '\xCD') + "\xBE");
}

void WipePageArea(const door::DoorConsole& door, int rows) {
  door.DoorGotoXY(1, kFrameRow);
  // For 3 page rows this blanks screen rows 13 to 18, the bottom border being on 17.
  for (int row = 0; row < rows + kWipedRowsBeyondPage; ++row) {
    door.Surface().WriteLine(std::string(kWipedWidth, ' '));
  }
}

}  // namespace app
