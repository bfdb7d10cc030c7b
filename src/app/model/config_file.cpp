#include "app/model/config_file.h"

#include "platform/files/file_checks.h"
#include "platform/files/file_replace.h"
#include "platform/files/name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace app {
namespace {

// The sysop's edits are the one thing the program writes that nothing can rebuild: synced.
void WriteWhole(const std::string& path, const std::string& bytes) {
  platform::ReplaceFileWithBytes(path, bytes).OrEndRun();
}

}  // namespace

std::string ConfigFilePath() {
  return platform::FindNameIgnoringCase(kConfigFileName);
}

NewsConfig ReadConfigFile(const std::string& path) {
  NewsConfig config;
  config.readStamp = platform::ChangeStamp(path);
  // Read only once known to be a regular file (a pipe counts as no configuration): no read
  // waits, so nothing is shown before one.
  platform::TextFileReader reader = platform::TextFileReader::Open(path).OrEndRun();
  for (util::CountedString& line : config.lines) reader.ReadLine(line).OrEndRun();
  return config;
}

void LoadConfig(NewsConfig& config) {
  config = ReadConfigFile(ConfigFilePath());
}

std::string ConfigFileBytes(const NewsConfig& config) {
  std::string bytes;
  for (const util::CountedString& line : config.lines) {
    bytes += line.View();
    bytes += "\r\n";
  }
  return bytes;
}

std::string EditsFileName() {
  return ConfigFilePath() + ".edited";
}

bool SaveConfig(NewsConfig& config) {
  const std::string path = ConfigFilePath();
  // Another save meanwhile left a different file; a file that has gone, or is no file, is
  // written (or refused) as any save is.
  const std::string stamp = platform::ChangeStamp(path);
  if (!config.readStamp.empty() && !stamp.empty() && stamp != config.readStamp) {
    WriteWhole(EditsFileName(), ConfigFileBytes(config));
    return false;
  }
  WriteWhole(path, ConfigFileBytes(config));
  config.readStamp = platform::ChangeStamp(path);
  return true;
}

void CreateDefaultConfig() {
  NewsConfig defaults;
  defaults.TextColor() = "10";
  defaults.SubjectColor() = "13";
  WriteWhole(ConfigFilePath(), ConfigFileBytes(defaults));
}

}  // namespace app
