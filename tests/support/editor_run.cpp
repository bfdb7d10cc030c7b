#include "editor_run.h"

bool PicturingKeys::WaitForKey(int timeoutMilliseconds) {
  if (screen_ != nullptr) atWait_ = *screen_;
  ++waits_;
  return ScriptedKeyboard::WaitForKey(timeoutMilliseconds);
}

platform::PcKey PicturingKeys::ReadKey() {
  if (screen_ != nullptr && KeysLeft() > 0) atKey_.push_back(*screen_);
  return ScriptedKeyboard::ReadKey();
}

EditorRun& EditorRun::Char(char character, int idleMilliseconds) {
  keys.TypeChar(static_cast<std::uint8_t>(character), idleMilliseconds);
  return *this;
}

EditorRun& EditorRun::Text(std::string_view text) {
  for (const char character : text) Char(character);
  return *this;
}

EditorRun& EditorRun::Scan(std::uint8_t scan, int idleMilliseconds) {
  keys.TypeScan(scan, idleMilliseconds);
  return *this;
}

bool RunHasAttribute(const platform::ScreenBuffer& screen, int row, int column, int length,
                     std::uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (screen.At(c, row).attribute != attribute) return false;
  }
  return true;
}
