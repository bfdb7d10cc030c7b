#pragma once

// The area under the configuration menu that every page draws in: its frame, the rows inside
// it, and its wipe. The frame is as tall as the page has rows.
#include "console/door_console.h"

namespace app {

// The row of a page's first row inside the frame.
inline constexpr int kFirstPageRow = 14;

// The screen row of a page's row, counted from 0.
constexpr int PageRow(int row) {
  return kFirstPageRow + row;
}

// The dark grey frame from row 13, columns 1 to 69, around the page's rows.
void DrawPageFrame(const door::DoorConsole& door, int rows);
// Blanks the frame's rows and the row below it, columns 1 to 71.
void WipePageArea(const door::DoorConsole& door, int rows);

}  // namespace app
