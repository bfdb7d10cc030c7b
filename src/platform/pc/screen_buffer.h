#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// One character cell of the text screen: a code page 437 character and its attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { kHidden, kUnderline, kBlock };

// The emulated 80 x 25 text screen: the cells, the cursor position (1-based, column first) and
// the cursor shape. Everything the program shows is drawn here first.
//
// brightBackgrounds is the VGA's blink switch turned off (what BBS art calls iCE colours): bit 7
// of every attribute then makes the cell's background bright (colours 8-15) instead of making
// it blink. It holds for the whole screen, as on the PC.
struct ScreenBuffer {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursorColumn = 1;
  int cursorRow = 1;
  CursorShape cursorShape = CursorShape::kUnderline;
  bool brightBackgrounds = false;

  Cell& At(int column, int row) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& At(int column, int row) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }
};

// A row of cells shown under the 80 x 25 screen, where the terminal has room for it.
using LineBelowScreen = std::array<Cell, kScreenColumns>;

}  // namespace platform
