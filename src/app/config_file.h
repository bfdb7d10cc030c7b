#pragma once

#include <array>
#include <string>
#include <string_view>

#include "util/counted_string.h"

// The ten-line configuration file and NewsConfig, its copy in memory for the whole run.
namespace app {

inline constexpr std::string_view kConfigFileName = "Tidewell.cfg";
inline constexpr int kConfigLines = 10;

struct NewsConfig {
  std::array<util::CountedString, kConfigLines> lines;

  util::CountedString& TextColor() { return lines[0]; }
  util::CountedString& SubjectColor() { return lines[1]; }
  util::CountedString& AnsiOutput() { return lines[2]; }
  util::CountedString& AsciiOutput() { return lines[3]; }
  util::CountedString& LogFile() { return lines[4]; }
  util::CountedString& BbsName() { return lines[5]; }
  util::CountedString& SysopName() { return lines[6]; }
  util::CountedString& MaxSpeed() { return lines[7]; }
  util::CountedString& Reserved9() { return lines[8]; }
  util::CountedString& Reserved10() { return lines[9]; }
};

NewsConfig& TheNewsConfig();

// The configuration file's name in the current directory: an existing file whose name matches
// without regard to case, else "Tidewell.cfg".
std::string ConfigFilePath();

// Reads the ten lines by the text-file rules into NewsConfig.
void LoadConfig();
// Writes the ten lines, each followed by CR LF, in place of the old file.
void SaveConfig();
// Creates the default file: "10", "13" and eight empty lines.
void CreateDefaultConfig();

// The file's bytes for a configuration.
std::string ConfigFileBytes(const NewsConfig& config);

}  // namespace app
