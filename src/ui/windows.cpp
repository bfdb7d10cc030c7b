#include "ui/windows.h"

namespace ui {

void WindowsInit() {}
std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}
void OpenWindowAnimated(int, int, int, int, std::uint8_t, std::uint8_t, std::uint8_t) {}
void CloseWindow() {}
int WindowCount() {
  return 0;
}
void WriteAt(int, int, std::uint8_t, std::uint8_t, std::string_view) {}
void HideCursor() {}
void SetInsertCursor() {}
void SetNormalCursor() {}
void SaveScreen(int) {}
void RestoreScreen(int) {}
char ScreenCharAt(int, int) {
  return ' ';
}

}  // namespace ui
