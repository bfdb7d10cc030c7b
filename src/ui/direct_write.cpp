#include "ui/direct_write.h"

#include "platform/pc/machine.h"
#include "ui/screen_cells.h"
#include "ui/windows.h"

// Coloured text straight into the cells, reading a cell back, and the cursor shapes.
namespace ui {

void WriteAt(int x, int y, std::uint8_t foreground, std::uint8_t background,
             std::string_view text) {
  if (text.empty()) return;
  cells::WriteAttrText(x, y, MakeAttr(foreground, background), text);
  // Without a terminal nobody sees the cells, so the text goes out as a line of its own.
  platform::Machine& machine = platform::TheMachine();
  if (!machine.IsTerminal()) {
    machine.Output().PlainText(text);
    machine.Output().PlainText("\n");
  }
}

char ScreenCharAt(int x, int y) {
  const platform::Cell* cell = cells::CellAt(x, y);
  return cell ? static_cast<char>(cell->character) : ' ';
}

void HideCursor() {
  platform::TheMachine().Screen().cursorShape = platform::CursorShape::kHidden;
}
void SetInsertCursor() {
  platform::TheMachine().Screen().cursorShape = platform::CursorShape::kBlock;
}
void SetNormalCursor() {
  platform::TheMachine().Screen().cursorShape = platform::CursorShape::kUnderline;
}

}  // namespace ui
