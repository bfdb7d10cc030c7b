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

// Ten lines "<prefix>1" to "<prefix>10", each ended by CR LF: the first is the subject.
inline std::string TenLines(const std::string& prefix) {
  std::string lines;
  for (int line = 1; line <= 10; ++line) lines += prefix + std::to_string(line) + "\r\n";
  return lines;
}

// News big enough that CREATE takes a while (some 720 bytes a block): a signal or a limit comes
// while the screens are written into their temporary files.
inline std::string ManyBlocks(int blocks) {
  std::string news;
  news.reserve(static_cast<std::size_t>(blocks) * 720);
  for (int block = 1; block <= blocks; ++block) {
    news += "News of the week, number " + std::to_string(block) + ": what is new on the board\r\n";
    for (int line = 1; line <= 9; ++line) {
      news += "Line " + std::to_string(line) +
              " of the block: the file areas and doors were brought up to date\r\n";
    }
  }
  return news;
}

// Splits text at "\n".
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace board
