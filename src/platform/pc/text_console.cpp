#include "platform/pc/text_console.h"

#include <algorithm>

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"

namespace platform::console {
namespace {

std::uint8_t textAttribute = 0x07;

void ScrollUp(ScreenBuffer& screen) {
  std::copy(screen.cells.begin() + kScreenColumns, screen.cells.end(), screen.cells.begin());
  std::fill(screen.cells.end() - kScreenColumns, screen.cells.end(), Cell{' ', textAttribute});
}

void LineFeed(ScreenBuffer& screen) {
  if (screen.cursorRow == kScreenRows) {
    ScrollUp(screen);
  } else {
    ++screen.cursorRow;
  }
}

void PutGlyph(ScreenBuffer& screen, char ch) {
  screen.At(screen.cursorColumn, screen.cursorRow) = {static_cast<std::uint8_t>(ch), textAttribute};
  if (++screen.cursorColumn > kScreenColumns) {
    screen.cursorColumn = 1;
    LineFeed(screen);
  }
}

}  // namespace

void ConsoleInit() {
  ScreenBuffer& screen = TheMachine().Screen();
  textAttribute = screen.At(screen.cursorColumn, screen.cursorRow).attribute & ~kBlinkBit;
}

std::uint8_t TextAttribute() {
  return textAttribute;
}
void SetTextAttribute(std::uint8_t attribute) {
  textAttribute = attribute;
}

void Write(std::string_view cp437) {
  Machine& machine = TheMachine();
  ScreenBuffer& screen = machine.Screen();
  for (const char ch : cp437) {
    switch (ch) {
      case '\a':
        machine.Output().Bell();
        break;
      case '\b':
        if (screen.cursorColumn > 1) --screen.cursorColumn;
        break;
      case '\r':
        screen.cursorColumn = 1;
        break;
      case '\n':
        LineFeed(screen);
        break;
      default:
        PutGlyph(screen, ch);
    }
  }
  if (!machine.IsTerminal()) machine.Output().PlainText(cp437);
}

void WriteGlyphs(std::string_view cp437) {
  Machine& machine = TheMachine();
  ScreenBuffer& screen = machine.Screen();
  for (const char ch : cp437) PutGlyph(screen, ch);
  if (!machine.IsTerminal()) machine.Output().PlainGlyphs(cp437);
}

void WriteGlyphLine(std::string_view cp437) {
  WriteGlyphs(cp437);
  WriteLine();
}

void WriteLine(std::string_view cp437) {
  Write(cp437);
  Machine& machine = TheMachine();
  ScreenBuffer& screen = machine.Screen();
  screen.cursorColumn = 1;
  LineFeed(screen);
  if (!machine.IsTerminal()) machine.Output().PlainText("\n");
}

void ClearScreen() {
  ScreenBuffer& screen = TheMachine().Screen();
  screen.cells.fill(Cell{' ', textAttribute});
  screen.cursorColumn = 1;
  screen.cursorRow = 1;
}

void GotoXY(int column, int row) {
  if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
  ScreenBuffer& screen = TheMachine().Screen();
  screen.cursorColumn = column;
  screen.cursorRow = row;
}

int WhereX() {
  return TheMachine().Screen().cursorColumn;
}
int WhereY() {
  return TheMachine().Screen().cursorRow;
}

}  // namespace platform::console
