#pragma once

#include <array>
#include <string>
#include <string_view>

#include "util/counted_string.h"

// The ten-line configuration file and NewsConfig, its copy in memory, which the run keeps.
namespace app {

inline constexpr std::string_view kConfigFileName = "Tidewell.cfg";
inline constexpr int kConfigLines = 10;

// The file's lines by number, from 1.
enum class ConfigLine : int {
  kTextColor = 1,
  kSubjectColor,
  kAnsiOutput,
  kAsciiOutput,
  kLogFile,
  kBbsName,
  kSysopName,
  kMaxSpeed,
  kReserved9,
  kReserved10,
};

struct NewsConfig {
  std::array<util::CountedString, kConfigLines> lines;
  // The file as it was when these lines were read from it (its identity, size and times), so
  // that a save sees another run's save meanwhile; empty when not read from a file.
  std::string readStamp = {};

  util::CountedString& Line(ConfigLine line) {
    return lines[static_cast<std::size_t>(static_cast<int>(line) - 1)];
  }
  const util::CountedString& Line(ConfigLine line) const {
    return lines[static_cast<std::size_t>(static_cast<int>(line) - 1)];
  }
  // The lines by name; the commands that only read take them through a const configuration.
  util::CountedString& TextColor() { return Line(ConfigLine::kTextColor); }
  util::CountedString& SubjectColor() { return Line(ConfigLine::kSubjectColor); }
  util::CountedString& AnsiOutput() { return Line(ConfigLine::kAnsiOutput); }
  util::CountedString& AsciiOutput() { return Line(ConfigLine::kAsciiOutput); }
  util::CountedString& LogFile() { return Line(ConfigLine::kLogFile); }
  util::CountedString& BbsName() { return Line(ConfigLine::kBbsName); }
  util::CountedString& SysopName() { return Line(ConfigLine::kSysopName); }
  util::CountedString& MaxSpeed() { return Line(ConfigLine::kMaxSpeed); }
  util::CountedString& Reserved9() { return Line(ConfigLine::kReserved9); }
  util::CountedString& Reserved10() { return Line(ConfigLine::kReserved10); }
  const util::CountedString& TextColor() const { return Line(ConfigLine::kTextColor); }
  const util::CountedString& SubjectColor() const { return Line(ConfigLine::kSubjectColor); }
  const util::CountedString& AnsiOutput() const { return Line(ConfigLine::kAnsiOutput); }
  const util::CountedString& AsciiOutput() const { return Line(ConfigLine::kAsciiOutput); }
  const util::CountedString& LogFile() const { return Line(ConfigLine::kLogFile); }
  const util::CountedString& BbsName() const { return Line(ConfigLine::kBbsName); }
  const util::CountedString& SysopName() const { return Line(ConfigLine::kSysopName); }
  const util::CountedString& MaxSpeed() const { return Line(ConfigLine::kMaxSpeed); }
  const util::CountedString& Reserved9() const { return Line(ConfigLine::kReserved9); }
  const util::CountedString& Reserved10() const { return Line(ConfigLine::kReserved10); }
};

// The configuration file's name in the current directory: an existing file whose name matches
// without regard to case, else "Tidewell.cfg".
std::string ConfigFilePath();

// Reads the ten lines of a configuration file by the text-file rules.
NewsConfig ReadConfigFile(const std::string& path);
// Reads the configuration file into the run's NewsConfig.
void LoadConfig(NewsConfig& config);
// Writes the ten lines, each followed by CR LF, in place of the old file, synced to the disk.
// When the file changed on disk since it was read (another CONFIG saved meanwhile), it is left as
// it is, the lines go to EditsFileName() instead, and the result is false.
bool SaveConfig(NewsConfig& config);
// The side file that keeps edits which could not be saved: "Tidewell.cfg.edited".
std::string EditsFileName();
// Creates the default file: "10", "13" and eight empty lines.
void CreateDefaultConfig();

// The file's bytes for a configuration.
std::string ConfigFileBytes(const NewsConfig& config);

}  // namespace app
