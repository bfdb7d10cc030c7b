#pragma once

#include <cstdint>
#include <string_view>

// Framed, optionally shadowed windows drawn straight into the screen over saved contents, at
// most ten open at once and closed in reverse order; direct coloured writes; whole-screen save
// slots; the three cursor shapes.
namespace ui {

constexpr int kMaxWindows = 10;
constexpr int kScreenSlots = 10;

void WindowsInit();

// background x 16 + foreground, kept to 8 bits.
std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background);

void OpenWindowAnimated(int x1, int y1, int x2, int y2, std::uint8_t foreground,
                        std::uint8_t background, std::uint8_t frameStyle);
void CloseWindow();
int WindowCount();

// Writes the text into consecutive cells from (x, y) without moving the cursor.
void WriteAt(int x, int y, std::uint8_t foreground, std::uint8_t background, std::string_view text);

void HideCursor();
void SetInsertCursor();
void SetNormalCursor();

void SaveScreen(int slot);
void RestoreScreen(int slot);

char ScreenCharAt(int x, int y);

}  // namespace ui
