// Faults met by the built program: a log that cannot be written, folders and files the
// unprivileged user may not write, a full standard output, and signals in the middle of CREATE.
// Each run ends with its documented exit code and one line on standard error where it gives one,
// and no file is lost or left half written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "board_folder.h"
#include "pty_terminal.h"
#include "unprivileged_user.h"

namespace {

using testkit::BoardFolder;
using testkit::ManyBlocks;
using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::RunningProgram;
using testkit::RunToEnd;
using testkit::TenLines;
namespace unprivileged = testkit::unprivileged;

namespace fs = std::filesystem;

// The board folder and the folder around it open to the unprivileged user for reading only.
void OpenForReading(const BoardFolder& scratch) {
  chmod(scratch.Root().c_str(), 0755);
  chmod(scratch.Path().c_str(), 0755);
}

// The board is the unprivileged user's own: its folder and the files named.
void GiveBoardToUser(const BoardFolder& scratch, std::initializer_list<const char*> names) {
  unprivileged::GiveToUser(scratch.Path());
  for (const char* name : names) unprivileged::GiveToUser(scratch / name);
}

// A log line lost for whatever reason loses nothing else: both screens are written, the run
// ends with 0 and says nothing on standard error.
TEST(FaultRun, ALogThatCannotBeWrittenLosesItsLinesAndTheRunGoesOn) {
  struct Case {
    const char* name;
    const char* logName;
    bool unprivileged;
  };
  for (const Case& c :
       {Case{"full disk", "/dev/full", false}, Case{"missing folder", "missing/news.log", false},
        Case{"read-only log", "news.log", true},
        Case{"folder not writable", "logs/news.log", true}}) {
    SCOPED_TRACE(c.name);
    if (c.unprivileged) SKIP_UNLESS_MODES_BIND();
    BoardFolder scratch;
    scratch.Configure("10", "13", "news.ans", "news.asc", c.logName);
    scratch.Write("Tidewell.txt", TenLines("Line "));
    scratch.Write("news.log", "kept\r\n");
    OpenForReading(scratch);
    if (c.unprivileged) {
      // The user's own board: only the log may not be written.
      GiveBoardToUser(scratch, {"Tidewell.cfg"});
      chmod((scratch / "news.log").c_str(), 0444);
      fs::create_directory(scratch / "logs");
      chmod((scratch / "logs").c_str(), 0555);
    }
    const ProgramExit run = RunToEnd(
        {.arguments = {"CREATE"}, .folder = scratch.Path(), .unprivileged = c.unprivileged});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Ready !"), std::string::npos) << run.out;
    EXPECT_EQ(scratch.Read("news.log"), "kept\r\n");
    EXPECT_EQ(scratch.Read("news.asc").size(), 20u * 77u + 1u);
  }
}

// Standard output on a full disk while a screen goes to it: the run ends with the disk write
// error, in one line.
TEST(FaultRun, AScreenOnAFullStandardOutputEndsWithDiskWriteError) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "", "news.asc");
  scratch.Write("Tidewell.txt", TenLines("Line "));
  scratch.Write("news.asc", "old ascii");
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const ProgramExit run =
      RunToEnd({.arguments = {"CREATE"}, .folder = scratch.Path(), .out = full});
  close(full);
  EXPECT_EQ(run.code, 101);
  EXPECT_EQ(run.err, "Runtime error 101: disk write error (standard output)\n");
  EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
}

// For the unprivileged user: screens in a folder it may not write are refused with access
// denied before any is touched; a configuration file it may only read counts as missing for
// CREATE (the window says so) and is refused by CONFIG; neither run changes a byte.
TEST(FaultRun, AnUnprivilegedUserIsRefusedWhereItMayNotWrite) {
  SKIP_UNLESS_MODES_BIND();
  {
    SCOPED_TRACE("board folder not writable");
    BoardFolder scratch;
    scratch.Configure("10", "13", "news.ans", "news.asc", "");
    scratch.Write("Tidewell.txt", TenLines("Line "));
    scratch.Write("news.ans", "old ansi");
    OpenForReading(scratch);
    // Neither the folder nor the old screen may be written.
    GiveBoardToUser(scratch, {"Tidewell.cfg"});
    chmod((scratch / "news.ans").c_str(), 0444);
    chmod(scratch.Path().c_str(), 0555);
    const ProgramExit run =
        RunToEnd({.arguments = {"CREATE"}, .folder = scratch.Path(), .unprivileged = true});
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(run.err, "Runtime error 5: access denied (news.ans)\n");
    EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
    EXPECT_EQ(scratch.Names(),
              (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans"}));
  }
  const std::string config = "10\r\n13\r\nnews.ans\r\nnews.asc\r\nnews.log\r\n\r\n\r\n\r\n\r\n\r\n";
  {
    SCOPED_TRACE("read-only configuration, CREATE");
    BoardFolder scratch;
    scratch.Write("Tidewell.cfg", config);
    scratch.Write("Tidewell.txt", TenLines("Line "));
    OpenForReading(scratch);
    GiveBoardToUser(scratch, {});
    chmod((scratch / "Tidewell.cfg").c_str(), 0444);
    const ProgramExit run =
        RunToEnd({.arguments = {"CREATE"}, .folder = scratch.Path(), .unprivileged = true});
    EXPECT_EQ(run.code, 5);  // there, but not usable, and standard error says why
    EXPECT_EQ(run.out, "\u25A0 Can't find configuration file ! \u25A0\n");
    EXPECT_EQ(run.err,
              "\u25A0 Can't find configuration file ! \u25A0\n"
              "Runtime error 5: access denied (Tidewell.cfg)\n");
    EXPECT_EQ(scratch.Read("Tidewell.cfg"), config);
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt"}));
  }
  {
    SCOPED_TRACE("read-only configuration, CONFIG in a terminal");
    BoardFolder scratch;
    scratch.Write("Tidewell.cfg", config);
    OpenForReading(scratch);
    GiveBoardToUser(scratch, {});
    chmod((scratch / "Tidewell.cfg").c_str(), 0444);
    const std::string program = unprivileged::Program();
    const unprivileged::ChildOutcome run = unprivileged::RunAsUser([&](std::string& screen) {
      PtyTerminal terminal;
      terminal.Start({program, "CONFIG"}, scratch.Path().string());
      if (!terminal.WaitForExit()) return 124;
      screen = terminal.ScreenText();
      return terminal.ExitStatus();
    });
    EXPECT_EQ(run.exitCode, 5);
    const std::string& screen = run.report;
    EXPECT_NE(screen.find("Runtime error 5: access denied (Tidewell.cfg)"), std::string::npos)
        << screen;
    EXPECT_EQ(scratch.Read("Tidewell.cfg"), config);
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg"}));
  }
}

// Out of memory (a limit on the address space) wherever it strikes: the run either does its work
// or ends with the language's own run-time error for it, and the screens stay a whole pair.
// Below what the system needs to start the program at all, the loader refuses it.
TEST(FaultRun, RunningOutOfMemoryEndsWithHeapOverflow) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
  BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  const std::string newAnsi = scratch.Read("NEWS.ANS");
  const std::string newAscii = scratch.Read("NEWS.ASC");
  int overflows = 0;
  int done = 0;
  // Kilobytes of address space, from too little to start to enough to finish.
  for (int limit = 1024; limit <= 256 * 1024 && done == 0; limit += 1024) {
    SCOPED_TRACE("ulimit -v " + std::to_string(limit));
    scratch.Write("NEWS.ANS", "old ansi");
    scratch.Write("NEWS.ASC", "old ascii");
    testkit::ProgramLaunch launch = testkit::ShellScript("ulimit -v \"$2\" && exec \"$1\" CREATE",
                                                         {TIDEWELL_BINARY, std::to_string(limit)});
    launch.folder = scratch.Path();
    const ProgramExit run = RunToEnd(launch);
    const std::string ansi = scratch.Read("NEWS.ANS");
    const std::string ascii = scratch.Read("NEWS.ASC");
    std::vector<std::string> names = scratch.Names();
    std::erase(names, "Tidewell.log");
    EXPECT_EQ(names,
              (std::vector<std::string>{"NEWS.ANS", "NEWS.ASC", "Tidewell.cfg", "Tidewell.txt"}));
    if (run.code == 0) {
      ++done;
      EXPECT_EQ(ansi, newAnsi);
      EXPECT_EQ(ascii, newAscii);
      continue;
    }
    const bool oldPair = ansi == "old ansi" && ascii == "old ascii";
    const bool newPair = ansi == newAnsi && ascii == newAscii;
    EXPECT_TRUE(oldPair || newPair) << ansi.size() << " " << ascii.size();
    if (run.code == 203) {
      ++overflows;
      EXPECT_EQ(run.err, "Runtime error 203: heap overflow\n");
    } else {
      // The program never started: the loader or the system could not map it.
      EXPECT_EQ(run.signal, 0);
      EXPECT_TRUE(run.code == 126 || run.code == 127) << run.code << " " << run.err;
      EXPECT_EQ(run.err.find("Runtime error"), std::string::npos) << run.err;
      EXPECT_EQ(overflows, 0) << run.err;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(overflows, 0);
  EXPECT_EQ(done, 1);
#endif
}

// On a terminal the same end puts the terminal back: its modes, a visible cursor, and the
// line below the screen.
TEST(FaultRun, RunningOutOfMemoryOnATerminalPutsItBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit leaves";
#else
  BoardFolder scratch;
  scratch.WriteExample();
  int overflows = 0;
  for (int limit = 1024; limit <= 256 * 1024 && !HasFailure(); limit += 1024) {
    SCOPED_TRACE("ulimit -v " + std::to_string(limit));
    PtyTerminal terminal;
    terminal.Start({"/bin/sh", "-c", "ulimit -v \"$1\" && exec \"$0\" CREATE", TIDEWELL_BINARY,
                    std::to_string(limit)},
                   scratch.Path().string());
    ASSERT_TRUE(terminal.WaitForExit(std::chrono::seconds(30))) << terminal.ScreenText();
    if (terminal.ExitStatus() == 0) break;
    // 126 and 127: the system could not start the program at all.
    if (terminal.ExitStatus() == 126 || terminal.ExitStatus() == 127) continue;
    ASSERT_EQ(terminal.ExitStatus(), 203) << terminal.ScreenText();
    ++overflows;
    EXPECT_NE(terminal.ScreenText().find("Runtime error 203: heap overflow"), std::string::npos)
        << terminal.ScreenText();
    EXPECT_EQ(testkit::ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
    EXPECT_TRUE(terminal.CursorVisible());
  }
  EXPECT_GT(overflows, 0);
#endif
}

// Interrupted or terminated in the middle of CREATE, without a terminal: the old screens stay
// whole, no temporary file is left, and the exit status is the signal's.
TEST(FaultRun, SignalsDuringCreateLeaveTheOldScreensAndNoTemporaryFile) {
  // About 105 MB of news: CREATE takes a few hundred milliseconds on it.
  const std::string news = ManyBlocks(150000);
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    BoardFolder scratch;
    scratch.Configure("10", "13", "news.ans", "news.asc");
    scratch.Write("Tidewell.txt", news);
    scratch.Write("news.ans", "old ansi");
    scratch.Write("news.asc", "old ascii");
    RunningProgram create({.arguments = {"CREATE"}, .folder = scratch.Path()});
    scratch.WaitForTemporaryFile();
    kill(create.Pid(), signal);
    const ProgramExit run = create.Wait();
    EXPECT_EQ(run.signal, signal) << "exit code " << run.code;
    EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
    EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                         "news.asc", "news.log"}));
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
