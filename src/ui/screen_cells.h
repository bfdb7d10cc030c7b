#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/screen_buffer.h"

// Direct access to the cells of the emulated screen for the window manager. A position is
// turned into a cell the way the video memory lays them out, row after row, so a run that
// passes column 80 goes on at column 1 of the next row; nothing is ever read or written
// outside the 2000 cells.
namespace ui::cells {

// The cell at (column, row), or nullptr when that position lies before the first or after the
// last cell of the screen.
platform::Cell* CellAt(int column, int row);

// Writes the characters from (column, row) on, each with the attribute.
void WriteAttrText(int column, int row, std::uint8_t attribute, std::string_view text);
// Spaces in the attribute on every row from y1 to y2, from x1 to the smaller of x2 and 80.
void FillRect(int x1, int y1, int x2, int y2, std::uint8_t attribute);
// Gives the cell its attribute and leaves its character.
void SetAttribute(int column, int row, std::uint8_t attribute);

// The cells of a rectangle, row by row, and their way back.
std::vector<platform::Cell> SaveRect(int x1, int y1, int x2, int y2);
void RestoreRect(int x1, int y1, int x2, int y2, const std::vector<platform::Cell>& saved);

}  // namespace ui::cells
