// CHECK reports what will not reach callers as the sysop wrote it, one line each in the
// compiler form FILE:LINE:COLUMN: message, then a summary line.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "board_folder.h"
#include "config_bytes.h"
#include "pty_terminal.h"
#include "unprivileged_user.h"

namespace {

using testkit::Cp437ToUtf8;
using testkit::ModesDifference;
using testkit::ProgramExit;
using testkit::ProgramLaunch;
using testkit::PtyTerminal;
using testkit::RunToEnd;
using testkit::ShellScript;
namespace unprivileged = testkit::unprivileged;

// Ten lines of news: the subject and nine text lines, CR LF after each.
std::string Block(const std::string& subject = "Subject", const std::string& second = "text") {
  std::string block = subject + "\r\n" + second + "\r\n";
  for (int line = 3; line <= 10; ++line) block += "line " + std::to_string(line) + "\r\n";
  return block;
}

struct CheckCase {
  const char* what;
  std::vector<std::string> config;  // colours, screens, log
  std::string news;
  std::vector<std::string> reported;  // the start of each finding line, in order
  int exitCode;
};

// A name of box characters (U+251C), three bytes each in UTF-8.
std::string Boxes(int count) {
  std::string name;
  for (int i = 0; i < count; ++i) name += "\xE2\x94\x9C";
  return name;
}

TEST(CheckRun, EachFindingIsReportedWhereItIs) {
  const std::vector<std::string> good{"10", "13", "NEWS.ANS", "NEWS.ASC", "news.log"};
  const std::string longName(61, 'l');
  const std::string cut255(255, 'A');
  std::string accented;  // 130 characters of code page 437, shown in UTF-8
  for (int i = 0; i < 130; ++i) accented += "\xC3\xA9";
  const std::vector<CheckCase> cases{
      {"a good board", good, Block() + Block(), {}, 0},
      {"a text line over 80",
       good,
       Block("Subject", std::string(85, 'x')),
       {"Tidewell.txt:2:81: text line of 85 characters: columns 81 to 85 are lost"},
       1},
      {"a long subject",
       good,
       Block(std::string(52, 's')) + Block(std::string(51, 's')),
       {"Tidewell.txt:1:52: subject of 52 characters: the frame shows 51"},
       1},
      {"UTF-8 text",
       good,
       Block("Caf\xC3\xA9 news", "en \xE2\x80\x94 dash"),
       {"Tidewell.txt:1:4: UTF-8 text: U+00E9 \"\xC3\xA9\" reaches callers as "
        "\"\xE2\x94\x9C\xE2\x8C\x90\"; convert the file: iconv -f UTF-8 -t CP437 Tidewell.txt",
        "Tidewell.txt:2:4: UTF-8 text: U+2014 reaches callers as \"\xCE\x93\xC3\x87\xC3\xB6\", and "
        "code page 437 has no such character"},
       1},
      {"code page 437 text is not UTF-8", good, Block("\xC4\xC4 Caf\x82", "\xC4\xB4\xC4"), {}, 0},
      {"control bytes, escape sequences and tabs",
       good,
       Block("Bell\a",
             "a\x1b[2Jb\tc\x1b"
             "7"),
       {"Tidewell.txt:1:5: control byte 07h: callers' terminals (or the board) take it as a "
        "control",
        "Tidewell.txt:2:2: escape sequence \"ESC[2J\" acts on callers' terminals",
        "Tidewell.txt:2:7: tab: callers' terminals move to their next tab stop",
        "Tidewell.txt:2:9: escape sequence \"ESC7\" acts on callers' terminals"},
       1},
      {"byte 26 before the end",
       good,
       Block() + "\x1a" + "more",
       {"Tidewell.txt:11:1: byte 26 ends the news file here: the 4 bytes after it are never read"},
       1},
      {"byte 26 inside a line",
       good,
       "abc\x1a" + Block(),
       {"Tidewell.txt:1:4: byte 26 ends the news file here",
        "Tidewell.txt:1:1: the last block has 1 of its 10 lines"},
       1},
      {"byte 26 at the very end", good, Block() + "\x1a", {}, 0},
      {"a short last block",
       good,
       Block() + "Subject\r\ntext\r\n",
       {"Tidewell.txt:11:1: the last block has 2 of its 10 lines"},
       1},
      {"an empty news file", good, "", {"Tidewell.txt:1:1: the news file is empty"}, 1},
      {"colours that are not 1 to 15",
       {"0", "07", "NEWS.ANS", "NEWS.ASC", "news.log"},
       Block(),
       {"Tidewell.cfg:1:1: text colour \"0\" is not 1 to 15: no colour sequence is written",
        "Tidewell.cfg:2:1: subject colour \"07\" is not 1 to 15"},
       1},
      {"both screens in one file",
       {"10", "13", "NEWS.ANS", "NEWS.ANS", "news.log"},
       Block(),
       {"Tidewell.cfg:4:1: NEWS.ANS is the ANSI screen: CREATE stops with run-time error 5"},
       1},
      {"folders that do not exist",
       {"10", "13", "screens/NEWS.ANS", "NEWS.ASC", "logs*N/news.log"},
       Block(),
       {"Tidewell.cfg:3:1: the folder of the ANSI screen file \"screens\" does not exist: CREATE "
        "stops with run-time error 3",
        "Tidewell.cfg:5:1: the folder of the activity log file \"logs1\" does not exist: log lines "
        "are lost"},
       1},
      {"a log name of exactly 60",
       {"10", "13", "NEWS.ANS", "NEWS.ASC", longName.substr(0, 60)},
       Block(),
       {},
       0},
      {"screen names CREATE fails on",
       {"10", "13", ".", std::string(130, '\x82'), "news.log"},
       Block(),
       {"Tidewell.cfg:3:1: \".\" is a folder: CREATE stops with run-time error 5",
        "Tidewell.cfg:4:1: \"" + accented + "\" is too long a name for the system (260 bytes"},
       1},
      {"a log name over 60",
       {"10", "13", "NEWS.ANS", "NEWS.ASC", longName},
       Block(),
       {"Tidewell.cfg:5:61: log file name of 61 characters: only the first 60 are used"},
       1},
      {"a UTF-8 log name of 60 characters",
       {"10", "13", "NEWS.ANS", "NEWS.ASC", Boxes(60)},
       Block(),
       {},
       0},
      {"a UTF-8 log name over 60",
       {"10", "13", "NEWS.ANS", "NEWS.ASC", Boxes(61)},
       Block(),
       // The report shows each byte of the name as its glyph, as the console does.
       {Cp437ToUtf8("Tidewell.cfg:5:61: log file name of 61 characters: only the first 60 are "
                    "used (\"" +
                    Boxes(60) + "\")")},
       1},
      {"a NUL in a screen name",
       {"10", "13", std::string("NE\0WS.ANS", 9), "NEWS.ASC", "news.log"},
       Block(),
       {"Tidewell.cfg:3:1: the name holds a NUL byte: the file made is named \"NE\""},
       1},
      // The reader keeps a line's first 255 bytes: a longer screen name is another name.
      {"a screen name of exactly 255",
       {"10", "13", cut255, "NEWS.ASC", "news.log"},
       Block(),
       {},
       0},
      {"a screen name of 256",
       {"10", "13", cut255 + "B", "NEWS.ASC", "news.log"},
       Block(),
       {"Tidewell.cfg:3:256: ANSI screen name of 256 bytes: only its first 255 are read, so "
        "CREATE uses \"" +
        cut255 + "\""},
       1},
      {"a UTF-8 screen name split inside a character",
       {"10", "13", "NEWS.ANS", std::string(200, 'x') + Boxes(20), "news.log"},
       Block(),
       // 200 + 18 whole characters kept, the 19th split: its bytes are read as code page 437.
       {"Tidewell.cfg:4:219: ASCII screen name of 260 bytes: only its first 255 are read",
        "Tidewell.cfg:4:1: \""},
       1},
      // A log name keeps only 60 characters anyway: the cut matters only where it changes how
      // the kept bytes are read.
      {"a long UTF-8 log name split after its first 61 plain characters",
       {"10", "13", "NEWS.ANS", "NEWS.ASC", longName + Boxes(70)},
       Block(),
       {"Tidewell.cfg:5:61: log file name of 255 characters"},
       1},
      {"a long UTF-8 log name split where its first 60 are not plain",
       {"10", "13", "NEWS.ANS", "NEWS.ASC", "x" + Boxes(100)},
       Block(),
       {Cp437ToUtf8("Tidewell.cfg:5:86: activity log name of 301 bytes: only its first 255 are "
                    "read, so CREATE uses \"x" +
                    Boxes(60).substr(0, 59) + "\""),
        "Tidewell.cfg:5:61: log file name of 255 characters"},
       1},
      {"no news file",
       good,
       {},
       {"Tidewell.txt:1:1: cannot be read: file not found (run-time error 2)"},
       2},
  };
  for (const CheckCase& test : cases) {
    testkit::BoardFolder scratch;
    scratch.Configure(test.config[0], test.config[1], test.config[2], test.config[3],
                      test.config[4]);
    if (std::string(test.what) != "no news file") scratch.Write("Tidewell.txt", test.news);
    const ProgramExit run = scratch.Run({"check"});
    EXPECT_EQ(run.code, test.exitCode) << test.what;
    const std::vector<std::string> lines = testkit::SplitLines(run.out);
    ASSERT_EQ(lines.size(), test.reported.size() + 1) << test.what << "\n" << run.out;
    for (std::size_t i = 0; i < test.reported.size(); ++i) {
      EXPECT_EQ(lines[i].substr(0, test.reported[i].size()), test.reported[i]) << test.what;
    }
    EXPECT_EQ(lines.back(), test.reported.empty()
                                ? "tidewell CHECK: nothing to report"
                                : "tidewell CHECK: " + std::to_string(test.reported.size()) +
                                      (test.reported.size() == 1 ? " finding" : " findings"))
        << test.what;
    EXPECT_EQ(run.err, "") << test.what;
  }
}

// Lines 6 to 10 are kept as the reader read them, their first 255 bytes: a CONFIG save without
// edits writes a longer one cut, so CHECK names it with its length and the first column lost.
TEST(CheckRun, LongLinesThatASaveCutsAreReported) {
  const std::string cut255(255, 'n');
  testkit::BoardFolder scratch;
  scratch.Write(
      "Tidewell.cfg",
      testkit::ConfigBytes({"10", "13", "NEWS.ANS", "NEWS.ASC", "news.log", cut255 + "BBS", cut255,
                            "x", std::string(200, 'x') + Boxes(20), cut255 + "Z"}));
  scratch.Write("Tidewell.txt", Block());
  const ProgramExit run = scratch.Run({"CHECK"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out,
            "Tidewell.cfg:6:256: line of 258 bytes: only its first 255 are read, so a CONFIG save "
            "cuts it there\n"
            // 200 + 18 whole characters kept, the 19th split.
            "Tidewell.cfg:9:219: line of 260 bytes: only its first 255 are read, so a CONFIG save "
            "cuts it there\n"
            "Tidewell.cfg:10:256: line of 256 bytes: only its first 255 are read, so a CONFIG save "
            "cuts it there\n"
            "tidewell CHECK: 3 findings\n");
  EXPECT_EQ(run.err, "");
}

// In a folder this user may not write, CREATE cannot make a screen, nor replace one it may not
// write; a screen it may write is written in place and is fine.
TEST(CheckRun, AFolderThisUserCannotWriteIsReportedWhereCreateWouldFail) {
  SKIP_UNLESS_MODES_BIND();
  namespace fs = std::filesystem;
  struct Case {
    const char* ansiName;
    std::string reported;  // empty: nothing to report
  };
  for (const Case& test : {
           Case{"shut/NEW.ANS",
                "Tidewell.cfg:3:1: the folder \"shut\" cannot take a new file from this user: "
                "CREATE stops with run-time error 5"},
           Case{"shut/OLD.ANS", ""},
           Case{"shut/LOCKED.ANS",
                "Tidewell.cfg:3:1: \"shut/LOCKED.ANS\" cannot be written by this user: CREATE "
                "stops with run-time error 5"},
       }) {
    testkit::BoardFolder scratch;
    scratch.Configure("10", "13", test.ansiName, "NEWS.ASC");
    scratch.Write("Tidewell.txt", Block());
    fs::create_directory(scratch / "shut");
    scratch.Write("shut/OLD.ANS", "old");
    scratch.Write("shut/LOCKED.ANS", "old");
    for (const char* name :
         {"Tidewell.cfg", "Tidewell.txt", "shut/OLD.ANS", "shut/LOCKED.ANS", "shut", ""}) {
      unprivileged::GiveToUser(scratch / name);
    }
    fs::permissions(scratch / "shut/LOCKED.ANS", fs::perms::owner_read);
    fs::permissions(scratch / "shut", fs::perms::owner_read | fs::perms::owner_exec);
    const ProgramExit run =
        RunToEnd({.arguments = {"CHECK"}, .folder = scratch.Path(), .unprivileged = true});
    fs::permissions(scratch / "shut", fs::perms::owner_all);
    const std::vector<std::string> lines = testkit::SplitLines(run.out);
    if (test.reported.empty()) {
      EXPECT_EQ(run.out, "tidewell CHECK: nothing to report\n") << test.ansiName;
      EXPECT_EQ(run.code, 0) << test.ansiName;
      continue;
    }
    ASSERT_EQ(lines.size(), 2U) << test.ansiName << "\n" << run.out;
    EXPECT_EQ(lines[0], test.reported);
    EXPECT_EQ(run.code, 1) << test.ansiName;
  }
}

// A configuration this user may only read is no configuration to CREATE, but CHECK still reads
// and checks its lines.
TEST(CheckRun, AConfigurationThisUserMayOnlyReadIsStillChecked) {
  SKIP_UNLESS_MODES_BIND();
  namespace fs = std::filesystem;
  testkit::BoardFolder scratch;
  scratch.Configure("99", "13", "NEWS.ANS", "NEWS.ASC");
  scratch.Write("Tidewell.txt", Block());
  for (const char* name : {"Tidewell.cfg", "Tidewell.txt", ""}) {
    unprivileged::GiveToUser(scratch / name);
  }
  fs::permissions(scratch / "Tidewell.cfg", fs::perms::owner_read);
  const ProgramExit run =
      RunToEnd({.arguments = {"CHECK"}, .folder = scratch.Path(), .unprivileged = true});
  EXPECT_EQ(run.out,
            "Tidewell.cfg:1:1: cannot be written: it counts as missing, so CREATE shows the "
            "missing-configuration window\n"
            "Tidewell.cfg:1:1: text colour \"99\" is not 1 to 15: no colour sequence is written, "
            "so it shows in light grey\n"
            "tidewell CHECK: 2 findings\n");
  EXPECT_EQ(run.code, 1);
}

TEST(CheckRun, TheShippedExampleHasNothingToReport) {
  testkit::BoardFolder scratch;
  scratch.WriteExample();
  const ProgramExit run = scratch.Run({"CHECK"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "tidewell CHECK: nothing to report\n");
}

// The default configuration names no screen and no log: it works, but not as a new sysop may
// expect, so CHECK notes each empty name at its line. Notes are no findings: the exit code stays.
TEST(CheckRun, EmptyNamesAreNotedWithoutChangingTheExitCode) {
  testkit::BoardFolder scratch;
  scratch.Configure("10", "13", "", "", "");
  scratch.Write("Tidewell.txt", testkit::TenLines("news "));
  const ProgramExit run = scratch.Run({"CHECK"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out,
            "Tidewell.cfg:3:1: note: the ANSI screen name is empty: CREATE writes that screen to "
            "standard output\n"
            "Tidewell.cfg:4:1: note: the ASCII screen name is empty: CREATE writes that screen to "
            "standard output\n"
            "Tidewell.cfg:5:1: note: the activity log name is empty: the log lines go to the "
            "console\n"
            "tidewell CHECK: nothing to report, 3 notes\n");
  // With a finding as well, the finding sets the exit code and the summary counts both.
  scratch.Configure("0", "13", "NEWS.ANS", "NEWS.ASC", "");
  const ProgramExit both = scratch.Run({"CHECK"});
  EXPECT_EQ(both.code, 1);
  EXPECT_TRUE(both.out.ends_with("tidewell CHECK: 1 finding, 1 note\n")) << both.out;
}

TEST(CheckRun, AMissingConfigurationIsReportedAndTheNewsStillChecked) {
  testkit::BoardFolder scratch;
  scratch.Write("Tidewell.txt", "Subject\r\n");
  const ProgramExit run = scratch.Run({"CHECK"});
  EXPECT_EQ(run.code, 2);
  const std::vector<std::string> lines = testkit::SplitLines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "Tidewell.cfg:1:1: cannot be read: file not found (run-time error 2)");
  EXPECT_EQ(lines[1].rfind("Tidewell.txt:1:1: the last block has 1 of its 10 lines", 0), 0u);
}

// On a terminal the report is lines of text that stay, as from any command: no screen is drawn.
TEST(CheckRun, OnATerminalTheReportIsPlainLines) {
  testkit::BoardFolder scratch;
  scratch.Configure("0", "13", "NEWS.ANS", "NEWS.ASC");
  scratch.Write("Tidewell.txt", Block());
  PtyTerminal terminal(80, 25);
  terminal.Start({TIDEWELL_BINARY, "CHECK"}, scratch.Path().string());
  ASSERT_TRUE(terminal.WaitForExit()) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 1);
  EXPECT_EQ(terminal.RowText(1).rfind("Tidewell.cfg:1:1: text colour \"0\"", 0), 0u)
      << terminal.ScreenText();
  EXPECT_EQ(terminal.Output().find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
}

// Past its limit a kind is counted, not listed: one line for the rest at the first unlisted one,
// after every listed finding, and the count of all of them.
TEST(CheckRun, PastItsLimitAKindIsCountedInOneLine) {
  testkit::BoardFolder scratch;
  scratch.Configure("10", "13", "NEWS.ANS", "NEWS.ASC");
  scratch.Write("Tidewell.txt", Block("Subject", std::string(150, '\t') + "\a"));
  const ProgramExit run = scratch.Run({"check"});
  EXPECT_EQ(run.code, 1);
  const std::vector<std::string> lines = testkit::SplitLines(run.out);
  ASSERT_EQ(lines.size(), 104u) << run.out.substr(0, 500);
  EXPECT_EQ(lines[0].rfind("Tidewell.txt:2:1: tab:", 0), 0u);
  EXPECT_EQ(lines[81].rfind("Tidewell.txt:2:81: text line of 151 characters", 0), 0u);
  EXPECT_EQ(lines[100].rfind("Tidewell.txt:2:100: tab:", 0), 0u);
  EXPECT_EQ(lines[101].rfind("Tidewell.txt:2:151: control byte 07h", 0), 0u);
  EXPECT_EQ(lines[102], "Tidewell.txt:2:101: 50 more tab findings not listed");
  EXPECT_EQ(lines[103], "tidewell CHECK: 152 findings");
}

// A news file that never ends: the report's reader goes after its first line, and the run ends
// then, as at any closed pipe.
TEST(CheckRun, ANewsFileThatNeverEndsIsReadUntilTheReportsReaderGoes) {
  testkit::BoardFolder scratch;
  scratch.Configure("10", "13", "NEWS.ANS", "NEWS.ASC");
  std::filesystem::create_symlink("/dev/zero", scratch.Path() / "Tidewell.txt");
  ProgramLaunch launch = ShellScript(
      "timeout 30 \"$1\" CHECK | head -n 1; echo \"ended by ${PIPESTATUS[0]}\"", {TIDEWELL_BINARY});
  launch.folder = scratch.Path();
  const ProgramExit run = RunToEnd(launch);
  const std::vector<std::string> lines = testkit::SplitLines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines[0].rfind("Tidewell.txt:1:1: control byte 00h", 0), 0u);
  EXPECT_EQ(lines[1], "ended by " + std::to_string(128 + SIGPIPE));
}

}  // namespace
