#pragma once

// Runs the built program as a sysop would, in a scratch board folder.

#include <sys/types.h>

#include <filesystem>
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

// The news of one block, a subject and two lines, and the two screens it gives with TextColor
// "10" and SubjectColor "13".
inline const std::string kSubjectNews = "Subject\r\nLine 1\r\nLine 2\r\n";
std::string SubjectAnsiScreen();
std::string SubjectAsciiScreen();

// The file's inode number, or 0 where there is no file.
ino_t InodeOf(const std::filesystem::path& path);
bool IsRoot();

// Splits text at "\n".
std::vector<std::string> SplitLines(const std::string& text);

// The pages of VIEW's text output (a line "\f" between two pages), each a list of its lines.
std::vector<std::vector<std::string>> ViewTextPages(const std::string& text);

}  // namespace testkit
