/*
 * Turns columns and rows counted from 1 into indexes of the emulated screen's cell array, and
 * builds writing, saving and restoring on that. Every access passes one bounds check that gives a
 * null pointer outside the array, so a position off the screen is skipped or stands as a default
 * cell. Only the index is checked, not the column.
 */
#include "ui/screen_cells.h"

#include <algorithm>

#include "platform/pc/machine.h"

namespace ui::cells {
namespace {

constexpr int kCellCount = platform::kScreenColumns * platform::kScreenRows;

int CellIndex(int column, int row) {
  // Column 81 of row 1 gives index 80, the same cell as column 1 of row 2.
  return (row - 1) * platform::kScreenColumns + (column - 1);
}

platform::Cell* CellAtIndex(int index) {
  if (index < 0 || index >= kCellCount) return nullptr;
  return &platform::TheMachine().Screen().cells[static_cast<std::size_t>(index)];
}

}  // namespace

platform::Cell* CellAt(int column, int row) {
  return CellAtIndex(CellIndex(column, row));
}

void WriteAttrText(int column, int row, std::uint8_t attribute, std::string_view text) {
  int index = CellIndex(column, row);
  for (const char ch : text) {
    if (index >= kCellCount) return;
    // A start before the screen gives negative indexes: those characters are dropped, and the rest
    // land from the first cell on.
    if (platform::Cell* cell = CellAtIndex(index)) {
      *cell = {static_cast<std::uint8_t>(ch), attribute};
    }
    ++index;
  }
}

void FillRect(int x1, int y1, int x2, int y2, std::uint8_t attribute) {
  const int lastColumn = std::min(x2, platform::kScreenColumns);
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= lastColumn; ++column) {
      if (platform::Cell* cell = CellAt(column, row)) *cell = {' ', attribute};
    }
  }
}

void SetAttribute(int column, int row, std::uint8_t attribute) {
  if (platform::Cell* cell = CellAt(column, row)) cell->attribute = attribute;
}

std::vector<platform::Cell> SaveRect(int x1, int y1, int x2, int y2) {
  std::vector<platform::Cell> saved;
  saved.reserve(static_cast<std::size_t>(std::max(0, x2 - x1 + 1) * std::max(0, y2 - y1 + 1)));
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= x2; ++column) {
      const platform::Cell* cell = CellAt(column, row);
      // A position off the screen still takes an entry, because RestoreRect matches entries to
      // positions by their order alone.
      saved.push_back(cell ? *cell : platform::Cell{});
    }
  }
  return saved;
}

void RestoreRect(int x1, int y1, int x2, int y2, const std::vector<platform::Cell>& saved) {
  std::size_t next = 0;
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= x2 && next < saved.size(); ++column, ++next) {
      if (platform::Cell* cell = CellAt(column, row)) *cell = saved[next];
    }
  }
}

}  // namespace ui::cells
