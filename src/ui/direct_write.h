#pragma once

#include <cstdint>
#include <string_view>

// Coloured text straight into the screen's cells, reading a cell back, and the three cursor
// shapes.
namespace ui {

// Writes the text into consecutive cells from (x, y) without moving the cursor.
void WriteAt(int x, int y, std::uint8_t foreground, std::uint8_t background, std::string_view text);

char ScreenCharAt(int x, int y);

void HideCursor();
void SetInsertCursor();
void SetNormalCursor();

}  // namespace ui
