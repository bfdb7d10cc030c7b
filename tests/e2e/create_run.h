#pragma once

// Runs the built program as a sysop would, in a scratch board folder.

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "config_bytes.h"
#include "program_launch.h"
#include "scratch_directory.h"

namespace board {

// A scratch folder with the board in a folder of its own, "board": what a test keeps beside it
// never shows among the board's files.
class BoardFolder : public ScratchDirectory {
 public:
  BoardFolder() : ScratchDirectory("board") {}

  // The ten configuration lines: the colours, the screen names and the log name.
  void Configure(std::string_view textColor, std::string_view subjectColor,
                 std::string_view ansiName, std::string_view asciiName,
                 std::string_view logName = "news.log") const {
    Write("Tidewell.cfg",
          ConfigBytes({std::string(textColor), std::string(subjectColor), std::string(ansiName),
                       std::string(asciiName), std::string(logName), "", "", "", "", ""}));
  }

  // Waits, ten seconds at most, until a run's temporary screen file in the board holds bytes.
  bool WaitForTemporaryFile() const {
    for (int tries = 0; tries < 20000; ++tries) {
      for (const auto& entry : std::filesystem::directory_iterator(Path())) {
        std::error_code ignored;
        if (entry.path().filename().string().starts_with(".tidewell-") &&
            std::filesystem::file_size(entry.path(), ignored) > 0) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
  }

  // The program in the board folder without input, its output and errors captured.
  ProgramExit Run(const std::vector<std::string>& arguments) const {
    return RunToEnd({.arguments = arguments, .folder = Path()});
  }
};

// Splits text at "\n".
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace board
