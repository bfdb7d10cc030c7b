#include "editor_run.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  path_ = fs::temp_directory_path() / ("tidewell-" + std::to_string(std::random_device{}()));
  fs::create_directories(path_);
  previous_ = fs::current_path();
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void ScratchFolder::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchFolder::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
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
