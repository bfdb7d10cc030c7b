// What CREATE leaves on disk when the board is not the simple case: screens named after the
// program's own streams, files that belong to another user or have other names, runs that meet
// in one folder, signals and limits that end a run, leftovers of killed runs, and names outside
// ASCII. Every case checks the bytes, owner, links and mode of the files and what else is left
// in the folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board_folder.h"
#include "golden_file.h"
#include "pty_terminal.h"

namespace {

using testkit::BoardFolder;
using testkit::IsRoot;
using testkit::kSubjectNews;
using testkit::ProgramExit;
using testkit::ProgramLaunch;
using testkit::PtyTerminal;
using testkit::ReadBytes;
using testkit::RunningProgram;
using testkit::RunToEnd;
using testkit::ShellScript;
using testkit::SubjectAnsiScreen;
using testkit::SubjectAsciiScreen;
using testkit::WriteBytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr uid_t kOtherUser = 65534;
// How one run of CREATE is started: where its standard output and error go (descriptors of the
// test, or else captured), as whom, and what the test does while it runs.
struct Start {
  int out = -1;
  int err = -1;
  // As root: run as the unprivileged user. Otherwise the run is this user, whose own limits
  // the test has set up.
  bool limited = false;
  std::vector<std::string> arguments{"CREATE"};
  std::function<void(pid_t)> whileRunning;
};

ProgramExit RunCreate(const BoardFolder& scratch, const Start& start) {
  RunningProgram run({.arguments = start.arguments,
                      .folder = scratch.Path(),
                      .unprivileged = start.limited,
                      .out = start.out,
                      .err = start.err});
  if (start.whileRunning) start.whileRunning(run.Pid());
  return run.Wait();
}

// A file of the test's, open for the run's standard output or error.
class OutputFile {
 public:
  OutputFile(const fs::path& path, std::string_view earlier, int flags) : path_(path) {
    WriteBytes(path, earlier);
    descriptor_ = open(path.c_str(), O_WRONLY | flags);
  }
  ~OutputFile() { close(descriptor_); }
  int Descriptor() const { return descriptor_; }
  std::string Bytes() const { return ReadBytes(path_); }

 private:
  fs::path path_;
  int descriptor_ = -1;
};

struct FileFacts {
  uid_t owner;
  nlink_t links;
  mode_t mode;
  ino_t inode;
};
FileFacts FactsOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return {info.st_uid, info.st_nlink, info.st_mode & 07777, info.st_ino};
}

// The board: configuration, news, and old screens.
void Board(const BoardFolder& scratch, std::string_view ansiName, std::string_view asciiName,
           std::string_view logName = "") {
  scratch.Configure("10", "13", ansiName, asciiName, logName);
  scratch.Write("Tidewell.txt", kSubjectNews);
}

// News big enough that the screens are still being written when a signal or a limit comes:
// some 55 MB.
const std::string& BigNews() {
  static const std::string news = testkit::ManyBlocks(75000);
  return news;
}

// Names of the program's own streams write to that stream: appended to a log that standard
// output or error is appended to (whose earlier lines stay), or into a pipe. Nothing is put in
// the place of the file behind the stream.
TEST(FileTrust, OwnStreamNamesWriteToTheStream) {
  struct Case {
    const char* name;
    bool onError;
  };
  for (const Case& c : {Case{"/dev/stdout", false}, Case{"/dev/stderr", true},
                        Case{"/dev/fd/1", false}, Case{"/proc/self/fd/2", true}}) {
    SCOPED_TRACE(c.name);
    BoardFolder scratch;
    Board(scratch, c.name, "news.asc");
    const fs::path logPath = scratch.Root() / "cron.log";
    const OutputFile log(logPath, "earlier line\n", O_APPEND);
    const ino_t inode = FactsOf(logPath).inode;
    Start start;
    (c.onError ? start.err : start.out) = log.Descriptor();
    const ProgramExit run = RunCreate(scratch, start);
    EXPECT_EQ(run.code, 0);
    const std::string bytes = log.Bytes();
    EXPECT_EQ(bytes.rfind("earlier line\n", 0), 0u);
    EXPECT_NE(bytes.find(SubjectAnsiScreen()), std::string::npos);
    const FileFacts after = FactsOf(logPath);
    EXPECT_EQ(after.inode, inode);
    EXPECT_EQ(after.links, 1u);
    EXPECT_EQ(scratch.Read("news.asc"), SubjectAsciiScreen());
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.asc"}));
  }
  {
    SCOPED_TRACE("standard output on a pipe, both screens on it");
    BoardFolder scratch;
    Board(scratch, "/dev/stdout", "/dev/fd/1");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::string piped;
    Start start;
    start.out = pipeEnds[1];
    start.whileRunning = [&](pid_t) {
      close(pipeEnds[1]);
      char buffer[4096];
      for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        piped.append(buffer, static_cast<std::size_t>(got));
      }
      close(pipeEnds[0]);
    };
    EXPECT_EQ(RunCreate(scratch, start).code, 0);
    EXPECT_NE(piped.find(SubjectAnsiScreen() + SubjectAsciiScreen()), std::string::npos);
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt"}));
  }
  {
    SCOPED_TRACE("a plain file that standard output also goes to is replaced as a file");
    BoardFolder scratch;
    Board(scratch, "out.ans", "news.asc");
    const OutputFile out(scratch / "out.ans", "old\n", O_APPEND);
    Start start;
    start.out = out.Descriptor();
    EXPECT_EQ(RunCreate(scratch, start).code, 0);
    EXPECT_EQ(scratch.Read("out.ans"), SubjectAnsiScreen());
  }
}

// Replacing keeps a screen's other hard links, its mode and its symbolic link; nothing else is
// left in the folder.
TEST(FileTrust, ReplacingKeepsLinksAndMode) {
  BoardFolder scratch;
  Board(scratch, "news.ans", "text/news.asc");
  fs::create_directory(scratch / "text");
  scratch.Write("text/news.asc", "old ascii");
  chmod((scratch / "text/news.asc").c_str(), 0640);
  fs::create_hard_link(scratch / "text/news.asc", scratch / "bbs.asc");
  scratch.Write("real.ans", "old ansi");
  fs::create_symlink("real.ans", scratch / "news.ans");
  EXPECT_EQ(RunCreate(scratch, {}).code, 0);
  EXPECT_EQ(scratch.Read("bbs.asc"), SubjectAsciiScreen());
  EXPECT_EQ(scratch.Read("text/news.asc"), SubjectAsciiScreen());
  EXPECT_EQ(FactsOf(scratch / "bbs.asc").links, 2u);
  EXPECT_EQ(FactsOf(scratch / "bbs.asc").mode, 0640u);
  EXPECT_TRUE(fs::is_symlink(scratch / "news.ans"));
  EXPECT_EQ(scratch.Read("real.ans"), SubjectAnsiScreen());
  EXPECT_EQ(scratch.Names(),
            (Names{"Tidewell.cfg", "Tidewell.txt", "bbs.asc", "news.ans", "real.ans", "text"}));
}

// Replacing keeps the owner, group and mode of screens that belong to another user (the BBS's).
TEST(FileTrust, ReplacingKeepsAnotherUsersOwnership) {
  if (!IsRoot()) GTEST_SKIP() << "making files of another user needs root";
  BoardFolder scratch;
  Board(scratch, "news.ans", "news.asc");
  scratch.Write("news.ans", "old ansi");
  scratch.Write("news.asc", "old ascii");
  chown((scratch / "news.ans").c_str(), kOtherUser, kOtherUser);
  chmod((scratch / "news.ans").c_str(), 0640);
  chown((scratch / "news.asc").c_str(), kOtherUser, kOtherUser);
  chmod((scratch / "news.asc").c_str(), 0604);
  const ino_t ansiInode = FactsOf(scratch / "news.ans").inode;
  EXPECT_EQ(RunCreate(scratch, {}).code, 0);
  // Renamed into place, not written over: a caller reading the screen meanwhile sees no mix.
  EXPECT_NE(FactsOf(scratch / "news.ans").inode, ansiInode);
  for (const char* name : {"news.ans", "news.asc"}) {
    const FileFacts facts = FactsOf(scratch / name);
    EXPECT_EQ(facts.owner, kOtherUser) << name;
    EXPECT_EQ(facts.links, 1u) << name;
  }
  EXPECT_EQ(FactsOf(scratch / "news.ans").mode, 0640u);
  EXPECT_EQ(FactsOf(scratch / "news.asc").mode, 0604u);
  EXPECT_EQ(scratch.Read("news.ans"), SubjectAnsiScreen());
  EXPECT_EQ(scratch.Read("news.asc"), SubjectAsciiScreen());
}

// The limited user (the unprivileged user under root, else this user) in a folder it may not
// write: its writable screen is written in place, owner and inode kept; a screen it may not
// write is refused with access denied before the other one is touched.
TEST(FileTrust, AFolderTheUserMayNotWrite) {
  for (const bool secondWritable : {true, false}) {
    SCOPED_TRACE(secondWritable ? "both screens writable" : "the second screen read-only");
    BoardFolder scratch;
    Board(scratch, "news.ans", "news.asc");
    scratch.Write("news.ans", "old ansi");
    scratch.Write("news.asc", "old ascii");
    const uid_t owner = IsRoot() ? kOtherUser : geteuid();
    for (const char* name : {"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}) {
      chown((scratch / name).c_str(), owner, IsRoot() ? kOtherUser : getegid());
    }
    chmod((scratch / "news.asc").c_str(), secondWritable ? 0644 : 0444);
    const ino_t ansiInode = FactsOf(scratch / "news.ans").inode;
    chmod(scratch.Path().c_str(), 0555);
    Start start;
    start.limited = true;
    const ProgramExit run = RunCreate(scratch, start);
    chmod(scratch.Path().c_str(), 0755);
    if (secondWritable) {
      EXPECT_EQ(run.code, 0) << run.err;
      EXPECT_EQ(scratch.Read("news.ans"), SubjectAnsiScreen());
      EXPECT_EQ(scratch.Read("news.asc"), SubjectAsciiScreen());
    } else {
      EXPECT_EQ(run.code, 5);
      EXPECT_EQ(run.err, "Runtime error 5: access denied (news.asc)\n");
      EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
      EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
    }
    const FileFacts ansi = FactsOf(scratch / "news.ans");
    EXPECT_EQ(ansi.inode, ansiInode);
    EXPECT_EQ(ansi.owner, owner);
    EXPECT_EQ(ansi.links, 1u);
    EXPECT_EQ(ansi.mode, 0644u);
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
  }
}

// In a sticky folder (as /tmp) the unprivileged user may not rename over root's screens: a
// writable one is written in place and stays root's; a read-only one is refused before the
// other screen changes.
TEST(FileTrust, AnotherUsersScreensInAStickyFolder) {
  if (!IsRoot()) GTEST_SKIP() << "screens of another user need root to make";
  for (const bool secondWritable : {true, false}) {
    SCOPED_TRACE(secondWritable ? "both writable" : "the second read-only");
    BoardFolder scratch;
    Board(scratch, "news.ans", "news.asc");
    scratch.Write("news.ans", "old ansi");
    scratch.Write("news.asc", "old ascii");
    chmod((scratch / "Tidewell.cfg").c_str(), 0666);  // CREATE needs to open it for writing
    chmod((scratch / "news.ans").c_str(), 0666);
    chmod((scratch / "news.asc").c_str(), secondWritable ? 0666 : 0644);
    chmod(scratch.Path().c_str(), 01777);
    Start start;
    start.limited = true;
    const ProgramExit run = RunCreate(scratch, start);
    EXPECT_EQ(run.code, secondWritable ? 0 : 5);
    EXPECT_EQ(scratch.Read("news.ans"), secondWritable ? SubjectAnsiScreen() : "old ansi");
    EXPECT_EQ(scratch.Read("news.asc"), secondWritable ? SubjectAsciiScreen() : "old ascii");
    for (const char* name : {"news.ans", "news.asc"}) EXPECT_EQ(FactsOf(scratch / name).owner, 0u);
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
  }
}

// A run that finds another one at work in its folder says so, waits without touching a file,
// and goes on when the other has finished.
TEST(FileTrust, RunsInOneFolderTakeTurns) {
  BoardFolder scratch;
  Board(scratch, "news.ans", "news.asc");
  scratch.Write("news.ans", "old ansi");
  const int folder = open(scratch.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);  // another run holds its turn
  const fs::path outPath = scratch.Root() / "stdout";
  const OutputFile out(outPath, "", O_TRUNC);
  Start start;
  start.out = out.Descriptor();
  bool waited = false;
  start.whileRunning = [&](pid_t) {
    for (int tries = 0; tries < 500 && !waited; ++tries) {
      waited = out.Bytes().find("Waiting for another run in this folder...") != std::string::npos;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.ans"}));
    flock(folder, LOCK_UN);
  };
  EXPECT_EQ(RunCreate(scratch, start).code, 0);
  close(folder);
  EXPECT_TRUE(waited) << out.Bytes();
  EXPECT_EQ(scratch.Read("news.ans"), SubjectAnsiScreen());
}

// Every catchable signal that ends the program, in the middle of writing the screens without a
// terminal: the old screens stay whole, no temporary file is left, the run ends by the signal.
TEST(FileTrust, EveryEndingSignalLeavesNoTemporaryFile) {
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                           SIGXCPU, SIGVTALRM, SIGPROF}) {
    SCOPED_TRACE(strsignal(signal));
    BoardFolder scratch;
    Board(scratch, "news.ans", "news.asc");
    scratch.Write("Tidewell.txt", BigNews());
    scratch.Write("news.ans", "old ansi");
    scratch.Write("news.asc", "old ascii");
    Start start;
    start.whileRunning = [&](pid_t child) {
      scratch.WaitForTemporaryFile();
      kill(child, signal);
    };
    const ProgramExit run = RunCreate(scratch, start);
    EXPECT_EQ(run.signal, signal) << "exit code " << run.code;
    EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
    EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
    EXPECT_EQ(scratch.Names(), (Names{"Tidewell.cfg", "Tidewell.txt", "news.ans", "news.asc"}));
  }
}

// The same signals with the screen drawn on a terminal and keys being read: the terminal gets
// its modes back and a visible cursor before the run ends by the signal.
TEST(FileTrust, EveryEndingSignalPutsTheTerminalBack) {
  for (const int signal :
       {SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF}) {
    SCOPED_TRACE(strsignal(signal));
    BoardFolder scratch;
    PtyTerminal run;
    run.Start({TERMINAL_PROBE_BINARY, "keys"}, scratch.Path().string());
    ASSERT_TRUE(run.WaitForText("READY"));
    kill(run.Pid(), signal);
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_EQ(run.ExitStatus(), 128 + signal);
    const tcflag_t modes = ICANON | ECHO | ISIG;
    EXPECT_EQ(run.CurrentModes().c_lflag & modes, run.ModesAtStart().c_lflag & modes);
    EXPECT_TRUE(run.CursorVisible());
  }
}

// A reader that goes away (`tidewell CREATE | head -c 100`) and a file-size limit (`ulimit -f`)
// end the run without a temporary file; the limit is reported as a disk write error.
TEST(FileTrust, ABrokenPipeAndAFileSizeLimitLeaveNoTemporaryFile) {
  struct Case {
    const char* name;
    const char* ansiName;
    const char* script;  // $1 is the program
    int status;
    const char* report;
  };
  for (const Case& c : {
           Case{"reader gone", "", "\"$1\" CREATE | head -c 100 >/dev/null; exit ${PIPESTATUS[0]}",
                128 + SIGPIPE, ""},
           Case{"file-size limit", "news.ans", "ulimit -f 1024; \"$1\" CREATE >/dev/null", 101,
                "Runtime error 101: disk write error (news.ans)\n"},
       }) {
    SCOPED_TRACE(c.name);
    BoardFolder scratch;
    Board(scratch, c.ansiName, "news.asc");
    scratch.Write("Tidewell.txt", BigNews());
    scratch.Write("news.asc", "old ascii");
    ProgramLaunch launch = ShellScript(c.script, {TIDEWELL_BINARY});
    launch.folder = scratch.Path();
    const ProgramExit run = RunToEnd(launch);
    EXPECT_EQ(run.code, c.status);
    EXPECT_EQ(run.err, c.report);
    EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
    Names expected{"Tidewell.cfg", "Tidewell.txt", "news.asc"};
    EXPECT_EQ(scratch.Names(), expected);
  }
}

// A run killed outright leaves its temporary file; the next run removes it, and only the
// leftovers whose maker's lock is free: the file of a live run that this run cannot see (another
// pid namespace, another machine; here a process number out of reach) stays, while an unlocked
// file stays no longer for carrying the number of a live process. Other names stay.
TEST(FileTrust, ALaterRunRemovesTheLeftoversOfAKilledRun) {
  BoardFolder scratch;
  Board(scratch, "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", BigNews());
  Start start;
  start.whileRunning = [&](pid_t child) {
    scratch.WaitForTemporaryFile();
    kill(child, SIGKILL);
  };
  ASSERT_EQ(RunCreate(scratch, start).signal, SIGKILL);
  // The killed run's temporary files are left beside the configuration and the news.
  const Names left = scratch.Names();
  ASSERT_GE(left.size(), 3u);
  for (std::size_t i = 0; i + 2 < left.size(); ++i) EXPECT_EQ(left[i].rfind(".tidewell-", 0), 0u);
  const std::string live = ".tidewell-99999999-Ab12Cd";
  scratch.Write(live, "a live run's");
  const int liveFile = open((scratch / live).c_str(), O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(liveFile, F_OFD_SETLK, &lock), 0);
  scratch.Write(".tidewell-" + std::to_string(getpid()) + "-Xy34Zw", "no maker holds it");
  scratch.Write(".tidewell-notes", "the sysop's");
  scratch.Write("Tidewell.txt", kSubjectNews);
  EXPECT_EQ(RunCreate(scratch, {}).code, 0);
  close(liveFile);
  EXPECT_EQ(scratch.Names(), (Names{live, ".tidewell-notes", "Tidewell.cfg", "Tidewell.txt",
                                    "news.ans", "news.asc"}));
}

// Names from the configuration are code page 437 text; on disk they are UTF-8, and a name that
// is UTF-8 already is used as it is. The log's name too.
TEST(FileTrust, NamesReachTheFileSystemInUtf8) {
  BoardFolder scratch;
  Board(scratch, "NEWS.ANS\x82", "news\xC3\xA9.asc", "log\x82.txt");
  EXPECT_EQ(RunCreate(scratch, {}).code, 0);
  EXPECT_EQ(scratch.Names(), (Names{"NEWS.ANS\xC3\xA9", "Tidewell.cfg", "Tidewell.txt",
                                    "log\xC3\xA9.txt", "news\xC3\xA9.asc"}));
  EXPECT_EQ(scratch.Read("NEWS.ANS\xC3\xA9"), SubjectAnsiScreen());
}

}  // namespace
