// A screen or the configuration is whole or old, however the file system behaves: written in
// place over a longer file, with a rename the system refuses, with reads that give back other
// bytes than were written, and with the syncs and renames in their order. The program runs with
// a preloaded library (tests/shim) that records its file calls and injects the failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board_folder.h"
#include "case_name.h"
#include "config_bytes.h"
#include "golden_file.h"
#include "pty_terminal.h"

namespace {

using testkit::BoardFolder;
using testkit::InodeOf;
using testkit::kSubjectNews;
using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::ShellScript;
using testkit::SubjectAnsiScreen;
using testkit::SubjectAsciiScreen;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
// The environment that preloads the shim, with its settings ("NAME=value").
Lines ShimEnvironment(const Lines& settings) {
  Lines environment{std::string("LD_PRELOAD=") + TIDEWELL_FILE_CALL_SHIM,
                    "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1"};
  environment.insert(environment.end(), settings.begin(), settings.end());
  return environment;
}

// CREATE in the board with the shim preloaded.
ProgramExit CreateWithShim(const BoardFolder& board, const Lines& settings) {
  Lines arguments = ShimEnvironment(settings);
  arguments.push_back(TIDEWELL_BINARY);
  arguments.push_back("CREATE");
  testkit::ProgramLaunch launch = ShellScript("exec env \"$@\"", arguments);
  launch.folder = board.Path();
  return RunToEnd(launch);
}

// The shim's log, one call a line, with the board's paths made short: a name in the board is
// its last part, the board itself ".", and a temporary file "TEMP".
Lines CallLog(const BoardFolder& board, const fs::path& log) {
  const std::string folder = board.Path().string();
  Lines calls;
  std::istringstream lines(ReadBytes(log));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string shortened;
    for (std::string word; words >> word;) {
      if (word == folder) {
        word = ".";
      } else if (word.starts_with(folder + "/")) {
        word = word.substr(folder.size() + 1);
        if (word.starts_with("./")) word = word.substr(2);
        if (word.starts_with(".tidewell-")) word = "TEMP";
      }
      shortened += (shortened.empty() ? "" : " ") + word;
    }
    calls.push_back(shortened);
  }
  return calls;
}

// Old files longer than the new screens, reached by a second name (so written in place): the
// new screens keep nothing of the old tails.
TEST(WholeOrOld, InPlaceOverALongerOldFileKeepsNoOldTail) {
  BoardFolder board;
  board.Configure("10", "13", "news.ans", "news.asc", "");
  board.Write("Tidewell.txt", kSubjectNews);
  board.Write("news.ans", std::string(SubjectAnsiScreen().size() * 3, 'o'));
  board.Write("news.asc", std::string(SubjectAsciiScreen().size() + 1, 'o'));
  fs::create_hard_link(board / "news.ans", board / "bbs.ans");
  fs::create_hard_link(board / "news.asc", board / "bbs.asc");
  const ProgramExit run = board.Run({"CREATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(board.Read("bbs.ans"), SubjectAnsiScreen());
  EXPECT_EQ(board.Read("bbs.asc"), SubjectAsciiScreen());
}

// A rename refused by the system (another file system, a file bind-mounted into a container) on
// either screen: that screen is written into its old file, after the other one's rename.
TEST(WholeOrOld, ARefusedRenameWritesTheScreenInPlace) {
  struct Case {
    const char* error;
    const char* screen;
  };
  for (const Case& c : {Case{"EXDEV", "news.ans"}, Case{"EXDEV", "news.asc"},
                        Case{"EBUSY", "news.ans"}, Case{"EBUSY", "news.asc"}}) {
    SCOPED_TRACE(std::string(c.error) + " " + c.screen);
    BoardFolder board;
    board.Configure("10", "13", "news.ans", "news.asc", "");
    board.Write("Tidewell.txt", kSubjectNews);
    board.Write("news.ans", "old ansi");
    board.Write("news.asc", "old ascii");
    const ino_t refused = InodeOf(board / c.screen);
    const fs::path log = board.Root() / "calls.log";
    const ProgramExit run = CreateWithShim(
        board, {"TIDEWELL_SHIM_LOG=" + log.string(),
                std::string("TIDEWELL_SHIM_RENAME_FAIL=") + c.error + ":" + c.screen});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(board.Read("news.ans"), SubjectAnsiScreen());
    EXPECT_EQ(board.Read("news.asc"), SubjectAsciiScreen());
    EXPECT_EQ(InodeOf(board / c.screen), refused);
    EXPECT_EQ(board.Names(), (Lines{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
    // The shim did refuse it (a run that never tried the rename shows nothing).
    const Lines calls = CallLog(board, log);
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        std::string("rename TEMP ") + c.screen + " -> " + c.error),
              calls.end());
  }
}

// Nothing happens between the two screens' renames: every close, sync, write and cut of either
// screen comes before the first rename or after the second. A screen written into its old file
// is written before the other one is renamed.
TEST(WholeOrOld, TheTwoRenamesFollowEachOtherDirectly) {
  for (const char* linked : {"", "news.ans", "news.asc"}) {
    SCOPED_TRACE(std::string("hard-linked: ") + linked);
    BoardFolder board;
    board.Configure("10", "13", "news.ans", "news.asc", "");
    board.Write("Tidewell.txt", testkit::ManyBlocks(200));
    board.Write("news.ans", "old ansi");
    board.Write("news.asc", "old ascii");
    if (*linked != '\0') fs::create_hard_link(board / linked, board.Root() / "bbs");
    const fs::path log = board.Root() / "calls.log";
    const ProgramExit run = CreateWithShim(
        board,
        {"TIDEWELL_SHIM_LOG=" + log.string(),
         "TIDEWELL_SHIM_CALLS=rename,close,fsync,fdatasync,sync_file_range,ftruncate,fallocate,"
         "pwrite,unlink"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Lines calls = CallLog(board, log);
    Lines renames;
    std::size_t first = calls.size();
    std::size_t last = 0;
    for (std::size_t at = 0; at < calls.size(); ++at) {
      if (!calls[at].starts_with("rename ")) continue;
      renames.push_back(calls[at]);
      first = std::min(first, at);
      last = at;
    }
    Lines between;
    for (std::size_t at = first + 1; at < last; ++at) between.push_back(calls[at]);
    if (*linked == '\0') {
      EXPECT_EQ(renames, (Lines{"rename TEMP news.ans", "rename TEMP news.asc"}));
      EXPECT_EQ(between, Lines{});
    } else {
      const std::string renamed = std::string(linked) == "news.ans" ? "news.asc" : "news.ans";
      EXPECT_EQ(renames, Lines{"rename TEMP " + renamed});
      // The in-place screen is written (and its copy removed) before the rename.
      const auto written = std::find(calls.begin(), calls.end(), "pwrite " + std::string(linked));
      const auto removed = std::find(calls.begin(), calls.end(), std::string("unlink TEMP"));
      EXPECT_LT(written - calls.begin(), static_cast<std::ptrdiff_t>(first));
      EXPECT_LT(removed - calls.begin(), static_cast<std::ptrdiff_t>(first));
    }
    EXPECT_EQ(board.Read("news.ans").size(), fs::file_size(board / "news.ans"));
  }
}

// Screens past the step at which the disk is started on them while they are still written
// (8 MiB): each is started on during its writing and once more when it is complete, always as
// the temporary file, and every start comes before the renames.
TEST(WholeOrOld, LargeScreensAreStartedOnTheDiskBeforeTheRenames) {
  BoardFolder board;
  board.Configure("10", "13", "news.ans", "news.asc", "");
  board.Write("Tidewell.txt", testkit::ManyBlocks(6000));  // 21 MB and 9 MB of screens
  board.Write("news.ans", "old ansi");
  board.Write("news.asc", "old ascii");
  const fs::path log = board.Root() / "calls.log";
  const ProgramExit run = CreateWithShim(
      board, {"TIDEWELL_SHIM_LOG=" + log.string(), "TIDEWELL_SHIM_CALLS=rename,sync_file_range"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Lines calls = CallLog(board, log);
  const auto firstRename = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.starts_with("rename ");
  });
  const Lines renames(firstRename, calls.end());
  EXPECT_EQ(renames, (Lines{"rename TEMP news.ans", "rename TEMP news.asc"}));
  const Lines starts(calls.begin(), firstRename);
  EXPECT_GE(starts.size(), 4u);
  for (const std::string& start : starts) EXPECT_EQ(start, "sync_file_range TEMP");
}

// A file system that reads back zeros (a faulty driver): a screen copied into its old file is
// checked against what was written before the old file changes, so the run ends with a write
// error and both screens old, with no temporary file left.
TEST(WholeOrOld, AScreenThatReadsBackWrongLeavesTheOldFile) {
  BoardFolder board;
  board.Configure("10", "13", "news.ans", "news.asc", "");
  board.Write("Tidewell.txt", kSubjectNews);
  board.Write("news.ans", "old ansi");
  board.Write("news.asc", "old ascii");
  fs::create_hard_link(board / "news.ans", board.Root() / "bbs.ans");
  const ProgramExit run = CreateWithShim(board, {"TIDEWELL_SHIM_ZERO_READS=1"});
  EXPECT_EQ(run.code, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error (news.ans)\n");
  EXPECT_EQ(board.Read("news.ans"), "old ansi");
  EXPECT_EQ(board.Read("news.asc"), "old ascii");
  EXPECT_EQ(board.Names(), (Lines{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
  // Without the fault the same board takes the new screens.
  ASSERT_EQ(board.Run({"CREATE"}).code, 0);
  EXPECT_EQ(ReadBytes(board.Root() / "bbs.ans"), SubjectAnsiScreen());
}

// The configuration's saves, as CONFIG makes them: the defaults made for a missing file, and a
// save over a file. A renamed file is synced before its rename and its folder after; one
// written in place (a second name) is written from memory (reads of zeros change nothing) and
// synced.
TEST(WholeOrOld, ConfigurationSavesSyncInOrder) {
  const std::string saved = testkit::ConfigBytes({"10", "13", "", "", "", "", "", "", "", ""});
  struct Case {
    const char* name;
    bool exists;
    bool linked;
    const char* answer;  // to the save dialog
    Lines calls;
  };
  const Case cases[] = {
      {"DefaultsMade", false, false, "n", {"fsync TEMP", "rename TEMP Tidewell.cfg", "fsync ."}},
      {"Saved", true, false, "\r", {"fsync TEMP", "rename TEMP Tidewell.cfg", "fsync ."}},
      {"SavedInPlace", true, true, "\r", {"fsync Tidewell.cfg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFolder board;
    if (c.exists) board.Write("Tidewell.cfg", saved);
    if (c.linked) fs::create_hard_link(board / "Tidewell.cfg", board.Root() / "bbs.cfg");
    const fs::path log = board.Root() / "calls.log";
    PtyTerminal terminal;
    terminal.Start({TIDEWELL_BINARY, "CONFIG"}, board.Path().string(),
                   ShimEnvironment({"TIDEWELL_SHIM_LOG=" + log.string(),
                                    "TIDEWELL_SHIM_CALLS=fsync,fdatasync,rename",
                                    "TIDEWELL_SHIM_ZERO_READS=1"}));
    const auto dialogOpen = [](const PtyTerminal& t) {
      return t.RowText(11, 32, 22) == " Save Changes ? (Y/n) ";
    };
    ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) {
      return t.RowText(11, 3, 5) == " Quit";
    })) << terminal.ScreenText();
    terminal.SendKeys("\x1b");
    ASSERT_TRUE(terminal.WaitUntil(dialogOpen)) << terminal.ScreenText();
    terminal.SendKeys(c.answer);
    ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
    EXPECT_EQ(terminal.ExitStatus(), 0);
    EXPECT_EQ(CallLog(board, log), c.calls);
    EXPECT_EQ(board.Read("Tidewell.cfg"), saved);
  }
}

}  // namespace
