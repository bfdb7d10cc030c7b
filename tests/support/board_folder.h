#pragma once

// Runs the built program as a sysop would, in a scratch board folder.

#include <string>
#include <string_view>
#include <vector>

#include "program_launch.h"
#include "scratch_directory.h"

namespace testkit {

// A scratch folder with the board in a folder of its own, "board": what a test keeps beside it
// never shows among the board's files.
class BoardFolder : public ScratchDirectory {
 public:
  BoardFolder() : ScratchDirectory("board") {}

  // The ten configuration lines: the colours, the screen names and the log name.
  void Configure(std::string_view textColor, std::string_view subjectColor,
                 std::string_view ansiName, std::string_view asciiName,
                 std::string_view logName = "news.log") const;
  // The shipped example board: its configuration and its news.
  void WriteExample() const;
  // Waits, ten seconds at most, until a run's temporary screen file in the board holds bytes.
  bool WaitForTemporaryFile() const;

  // The program in the board folder without input, its output and errors captured.
  ProgramExit Run(const std::vector<std::string>& arguments) const {
    return RunToEnd({.arguments = arguments, .folder = Path()});
  }
};

// Ten lines "<prefix>1" to "<prefix>10", each ended by CR LF: the first is the subject.
std::string TenLines(const std::string& prefix);

// News big enough that CREATE takes a while (some 700 bytes a block): a signal or a limit comes
// while the screens are written into their temporary files.
std::string ManyBlocks(int blocks);

// Splits text at "\n".
std::vector<std::string> SplitLines(const std::string& text);

// The pages of VIEW's text output (a line "\f" between two pages), each a list of its lines.
std::vector<std::vector<std::string>> ViewTextPages(const std::string& text);

}  // namespace testkit
