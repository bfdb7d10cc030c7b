/*
 * Holds the run's one configuration in memory and moves it between there and the ten-line file.
 * Reading and writing both go by position, so the order of lines in NewsConfig is the file format.
 */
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

NewsConfig ReadConfigFile(const std::string& path) {
  NewsConfig config;
  platform::TextFileReader reader(path);
  for (util::CountedString& line : config.lines) reader.ReadLine(line);
  return config;
}

void LoadConfig() {
  // The same object is assigned to, so references from TheNewsConfig stay valid; if reading
  // throws, the old values remain.
  newsConfig = ReadConfigFile(ConfigFilePath());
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
  // The copy in memory is not touched.
  NewsConfig defaults;
  defaults.TextColor() = "10";
  defaults.SubjectColor() = "13";
  WriteWhole(ConfigFileBytes(defaults));
}

}  // namespace app
