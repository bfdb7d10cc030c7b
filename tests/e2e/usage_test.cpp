// --help and -h print the usage, in the manner of the GNU tools, and nothing else: no screen, no
// log line, no file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/plain_answers.h"
#include "board_folder.h"
#include "pty_terminal.h"

namespace fs = std::filesystem;

namespace {

using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::RunToEnd;
using testkit::ScratchDirectory;
using testkit::ShellScript;

// The words of the manual page's synopsis: every command and option it lists. Roff's "\-" is a
// dash, and an italic placeholder such as \fIfile\fR is written in capitals in the usage.
std::set<std::string> SynopsisWords() {
  std::ifstream page(fs::path(TIDEWELL_SOURCE_DIR) / "doc" / "tidewell.1.in");
  std::set<std::string> words;
  bool inSynopsis = false;
  std::string line;
  for (int lines = 0; lines < 10000 && std::getline(page, line); ++lines) {
    if (line.starts_with(".SH")) inSynopsis = line == ".SH SYNOPSIS";
    if (!inSynopsis || !(line.starts_with(".B ") || line.starts_with(".RB "))) continue;
    line = line.substr(line.find(' ') + 1);
    std::string word;
    bool placeholder = false;
    auto flush = [&] {
      if (!word.empty()) words.insert(word);
      word.clear();
    };
    for (std::size_t at = 0; at < line.size(); ++at) {
      const char c = line[at];
      if (c == '\\' && at + 1 < line.size() && line[at + 1] == '-') {
        word += '-';
        ++at;
      } else if (c == '\\' && at + 2 < line.size() && line[at + 1] == 'f') {
        placeholder = line[at + 2] == 'I';
        at += 2;
      } else if (c == ' ' || c == '[' || c == ']' || c == '|') {
        flush();
      } else {
        word += placeholder ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      }
    }
    flush();
  }
  return words;
}

bool HasWord(const std::string& text, const std::string& word) {
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; };
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end])))
      return true;
  }
  return false;
}

TEST(Usage, NamesEveryCommandAndOptionOfTheManualPage) {
  const std::set<std::string> words = SynopsisWords();
  ASSERT_TRUE(words.contains("CREATE") && words.contains("-NOANS")) << "synopsis read";
  const std::string usage = app::UsageText();
  for (const std::string& word : words) EXPECT_TRUE(HasWord(usage, word)) << word;
  for (const char* more : {"TMPDIR", "ESCDELAY", "TERM", "Exit status:", "man tidewell"}) {
    EXPECT_NE(usage.find(more), std::string::npos) << more;
  }
}

// Lines fit an 80-column terminal, and each exit code has a line of its own, as the GNU tools
// list them.
TEST(Usage, FitsEightyColumnsWithOneExitCodeALine) {
  const std::string usage = app::UsageText();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < usage.size();) {
    const std::size_t end = usage.find('\n', at);
    lines.push_back(usage.substr(at, end - at));
    at = end == std::string::npos ? usage.size() : end + 1;
  }
  for (const std::string& line : lines) EXPECT_LT(line.size(), 80u) << line;
  const auto status = std::find(lines.begin(), lines.end(), "Exit status:");
  ASSERT_NE(status, lines.end());
  for (const char* code : {"0", "1", "2", "3", "4", "5", "100", "101", "203", "128+N"}) {
    const std::string start = std::string("  ") + code + " ";
    EXPECT_EQ(std::count_if(status, lines.end(),
                            [&](const std::string& line) { return line.starts_with(start); }),
              1)
        << code;
  }
}

// Both words give the usage and nothing else, with a configuration whose log would show any
// line; after another first word they are no request.
TEST(Usage, PrintedAloneWithoutTouchingAnyFile) {
  testkit::BoardFolder scratch;
  scratch.WriteExample();
  for (const char* word : {"--help", "-h"}) {
    const ProgramExit run = scratch.Run({word, "CREATE"});
    EXPECT_EQ(run.code, 0) << word;
    EXPECT_EQ(run.out, app::UsageText()) << word;
    EXPECT_EQ(run.err, "") << word;
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt"})) << word;
  }
  // As a second word it is nothing: "Help" is no help word and no command, so the run ends.
  const ProgramExit later = scratch.Run({"Help", "--help"});
  EXPECT_EQ(later.code, 0);
  EXPECT_EQ(later.out.find("Usage:"), std::string::npos);
}

// On a terminal the usage is plain lines: no clear, no colour, no mode change.
TEST(Usage, OnATerminalItIsPlainText) {
  ScratchDirectory folder;
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "--help"}, folder.Path().string());
  ASSERT_TRUE(terminal.WaitForExit());
  EXPECT_EQ(terminal.ExitStatus(), 0);
  EXPECT_EQ(terminal.Output().find('\x1b'), std::string::npos);
  EXPECT_NE(terminal.Output().find("Usage: tidewell COMMAND"), std::string::npos);
  const termios before = terminal.ModesAtStart();
  const termios after = terminal.CurrentModes();
  EXPECT_EQ(before.c_lflag, after.c_lflag);
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// Standard output that takes no bytes is a write error, as for every command that writes there.
TEST(Usage, AFullOutputIsADiskWriteError) {
  for (const char* word : {"--help", "--version"}) {
    const ProgramExit run =
        RunToEnd(ShellScript("exec \"$1\" \"$2\" > /dev/full", {TIDEWELL_BINARY, word}));
    EXPECT_EQ(run.code, 101) << word;
    EXPECT_EQ(run.err, "Runtime error 101: disk write error (standard output)\n") << word;
  }
}

}  // namespace
