/*
 * Draws on the machine's cells by two paths. Console text passes through PutGlyph and LineFeed,
 * which move the cursor and take their attribute from the machine; placed text and rectangles go
 * through CellIndex and leave the cursor alone. A Surface holds only a reference to its machine,
 * so surfaces on one machine share cells, cursor and attribute, and the const methods still change
 * the screen.
 */
#include "platform/pc/surface.h"

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"

namespace platform {
namespace {

constexpr int kCellCount = kScreenColumns * kScreenRows;

// Does not check its arguments: (80, 25) gives 1999, the last cell, and (81, 1) gives 80, which is
// column 1 of row 2. Callers compare the result with 0 and kCellCount before using it.
int CellIndex(int column, int row) {
  return (row - 1) * kScreenColumns + (column - 1);
}

}  // namespace

ScreenBuffer& Surface::Screen() const {
  return machine_.Screen();
}

// The cursor must already be on the screen, since At does not check it. An attribute of 0x87 under
// it becomes 0x07.
void Surface::StartConsole() const {
  const ScreenBuffer& screen = Screen();
  machine_.SetTextAttribute(screen.At(screen.cursorColumn, screen.cursorRow).attribute &
                            ~kBlinkBit);
}

std::uint8_t Surface::TextAttribute() const {
  return machine_.TextAttribute();
}

void Surface::SetTextAttribute(std::uint8_t attribute) const {
  machine_.SetTextAttribute(attribute);
}

// Keeps the column, so a caller that wants a new line sets column 1 itself. On the last row the
// cursor stays and the cells move up instead.
void Surface::LineFeed() const {
  ScreenBuffer& screen = Screen();
  if (screen.cursorRow != kScreenRows) {
    ++screen.cursorRow;
    return;
  }
  // The ranges overlap, which std::copy allows here because the destination starts before the
  // source.
  std::copy(screen.cells.begin() + kScreenColumns, screen.cells.end(), screen.cells.begin());
  std::fill(screen.cells.end() - kScreenColumns, screen.cells.end(),
            Cell{' ', machine_.TextAttribute()});
}

void Surface::PutGlyph(char ch) const {
  ScreenBuffer& screen = Screen();
  screen.At(screen.cursorColumn, screen.cursorRow) = {static_cast<std::uint8_t>(ch),
                                                      machine_.TextAttribute()};
  // Wraps at once, so the cursor never rests at column 81; a glyph put at column 80 of row 25
  // scrolls the screen straight away.
  if (++screen.cursorColumn > kScreenColumns) {
    screen.cursorColumn = 1;
    LineFeed();
  }
}

void Surface::Write(std::string_view cp437) const {
  ScreenBuffer& screen = Screen();
  for (const char ch : cp437) {
    switch (ch) {
      case '\a':
        machine_.Output().Bell();
        break;
      case '\b':
        if (screen.cursorColumn > 1) --screen.cursorColumn;
        break;
      case '\r':
        screen.cursorColumn = 1;
        break;
      case '\n':
        LineFeed();
        break;
      default:
        PutGlyph(ch);
    }
  }
  // Sent once, after the loop, with the control bytes still in it.
  if (!machine_.IsTerminal()) machine_.Output().PlainText(cp437);
}

void Surface::WriteGlyphs(std::string_view cp437) const {
  for (const char ch : cp437) PutGlyph(ch);
  if (!machine_.IsTerminal()) machine_.Output().PlainGlyphs(cp437);
}

void Surface::WriteGlyphLine(std::string_view cp437) const {
  WriteGlyphs(cp437);
  WriteLine();
}

void Surface::WriteLine(std::string_view cp437) const {
  Write(cp437);
  Screen().cursorColumn = 1;
  LineFeed();
  if (!machine_.IsTerminal()) machine_.Output().PlainText("\n");
}

void Surface::ClearScreen() const {
  ScreenBuffer& screen = Screen();
  screen.cells.fill(Cell{' ', machine_.TextAttribute()});
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
}

void Surface::GotoXY(int column, int row) const {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  ScreenBuffer& screen = Screen();
  screen.cursorColumn = column;
  screen.cursorRow = row;
}

int Surface::WhereX() const {
  return Screen().cursorColumn;
}

int Surface::WhereY() const {
  return Screen().cursorRow;
}

void Surface::SetCursorShape(CursorShape shape) const {
  Screen().cursorShape = shape;
}

// The pointer leads into the live cells. Only the index is checked, not the column: (0, 2) gives
// index 79, the cell at column 80 of row 1.
Cell* Surface::CellAt(int column, int row) const {
  const int index = CellIndex(column, row);
  if (index < 0 || index >= kCellCount) return nullptr;
  return &Screen().cells[static_cast<std::size_t>(index)];
}

char Surface::CharAt(int column, int row) const {
  const Cell* cell = CellAt(column, row);
  return cell ? static_cast<char>(cell->character) : ' ';
}

void Surface::WriteCells(int column, int row, std::uint8_t attribute, std::string_view text) const {
  int index = CellIndex(column, row);
  for (const char ch : text) {
    if (index >= kCellCount) return;
    // Characters before the first cell are dropped but still counted, so the rest keep their
    // places: from (-1, 1) the index starts at -2 and the third character lands in column 1.
    if (index >= 0) {
      Screen().cells[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(ch), attribute};
    }
    ++index;
  }
}

void Surface::WriteAt(int column, int row, std::uint8_t foreground, std::uint8_t background,
                      std::string_view text) const {
  // Returns before the plain output, which would otherwise get an empty line.
  if (text.empty()) return;
  WriteCells(column, row, TextAttributeOf(foreground, background), text);
  // Without a terminal nobody sees the cells, so the text goes out as a line of its own.
  if (!machine_.IsTerminal()) {
    machine_.Output().PlainText(text);
    machine_.Output().PlainText("\n");
  }
}

void Surface::FillRect(int x1, int y1, int x2, int y2, std::uint8_t attribute) const {
  // Without this limit an x2 of 90 would run on into columns 1 to 10 of the next row.
  const int lastColumn = std::min(x2, kScreenColumns);
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= lastColumn; ++column) {
      if (Cell* cell = CellAt(column, row)) *cell = {' ', attribute};
    }
  }
}

void Surface::SetAttribute(int column, int row, std::uint8_t attribute) const {
  if (Cell* cell = CellAt(column, row)) cell->attribute = attribute;
}

std::vector<Cell> Surface::SaveRect(int x1, int y1, int x2, int y2) const {
  std::vector<Cell> saved;
  // Each side is held at 0 or more on its own, as two negative sides would multiply to a positive
  // size.
  saved.reserve(static_cast<std::size_t>(std::max(0, x2 - x1 + 1) * std::max(0, y2 - y1 + 1)));
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= x2; ++column) {
      const Cell* cell = CellAt(column, row);
      // A position off the screen still takes a place, so that RestoreRect, counting the same way,
      // puts every later cell back where it was.
      saved.push_back(cell ? *cell : Cell{});
    }
  }
  return saved;
}

// Needs the corners given to SaveRect, as the vector does not record its width; it stops early
// when the saved cells run out.
void Surface::RestoreRect(int x1, int y1, int x2, int y2, const std::vector<Cell>& saved) const {
  std::size_t next = 0;
  for (int row = y1; row <= y2; ++row) {
    for (int column = x1; column <= x2 && next < saved.size(); ++column, ++next) {
      if (Cell* cell = CellAt(column, row)) *cell = saved[next];
    }
  }
}

}  // namespace platform
