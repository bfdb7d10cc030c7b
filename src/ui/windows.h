#pragma once

#include <cstdint>

// Framed, optionally shadowed windows drawn straight into the screen over saved contents, at
// most ten open at once and closed in reverse order.
namespace ui {

constexpr int kMaxWindows = 10;

void WindowsInit();

// background x 16 + foreground, kept to 8 bits.
std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background);

void OpenWindowAnimated(int x1, int y1, int x2, int y2, std::uint8_t foreground,
                        std::uint8_t background, std::uint8_t frameStyle);
void CloseWindow();
int WindowCount();

}  // namespace ui
