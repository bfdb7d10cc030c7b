#include "app/config_file.h"

#include "platform/dos_files.h"

namespace app {
namespace {

NewsConfig newsConfig;

void WriteWhole(const std::string& bytes) {
  auto file = platform::ReplaceFile(ConfigFilePath());
  file->Write(bytes);
  file->Close();
}

}  // namespace

NewsConfig& TheNewsConfig() {
  return newsConfig;
}

std::string ConfigFilePath() {
  return platform::FindNameIgnoringCase(kConfigFileName);
}

void LoadConfig() {
  platform::TextFileReader reader(ConfigFilePath());
  for (util::CountedString& line : newsConfig.lines) reader.ReadLine(line);
}

std::string ConfigFileBytes(const NewsConfig& config) {
  std::string bytes;
  for (const util::CountedString& line : config.lines) {
    bytes += line.View();
    bytes += "\r\n";
  }
  return bytes;
}

void SaveConfig() {
  WriteWhole(ConfigFileBytes(newsConfig));
}

void CreateDefaultConfig() {
  NewsConfig defaults;
  defaults.TextColor() = "10";
  defaults.SubjectColor() = "13";
  WriteWhole(ConfigFileBytes(defaults));
}

}  // namespace app
