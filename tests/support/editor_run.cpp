#include "editor_run.h"

#include <algorithm>

namespace fs = std::filesystem;

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool PicturingKeys::WaitForKey(int timeoutMilliseconds) {
  if (screen_ != nullptr) atWait_ = *screen_;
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

std::string RowText(const platform::ScreenBuffer& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= platform::kScreenColumns; ++c) {
    text += static_cast<char>(screen.At(c, row).character);
  }
  return text;
}

bool RunHasAttribute(const platform::ScreenBuffer& screen, int row, int column, int length,
                     std::uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (screen.At(c, row).attribute != attribute) return false;
  }
  return true;
}

std::string ConfigBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}
