// VIEW on files that nobody here wrote, as a caller's terminal shows them: glyphs for control
// bytes, strings skipped, every row on one page, any size and any stream; the ASCII screen
// known by what it is, not how it is named; a configuration that may only be read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "board_folder.h"
#include "program_launch.h"
#include "pty_terminal.h"
#include "unprivileged_user.h"

namespace {

using testkit::BoardFolder;
using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::RunningProgram;
using testkit::RunToEnd;
using testkit::ShellScript;

using namespace std::chrono_literals;

std::string Lines(int from, int to) {
  std::string lines;
  for (int line = from; line <= to; ++line) lines += "line " + std::to_string(line) + "\r\n";
  return lines;
}

TEST(ViewAnyFile, ArtWithoutClearsShowsEveryRowWithItsGlyphs) {
  BoardFolder scratch;
  scratch.Write("art.ans", "\x1b]0;window title\x07" + std::string(239, '=') + "\r\n" +
                               Lines(1, 24) +
                               "A\x03"
                               "B\x10"
                               "C\r\n\x0cnext\x1b[2J");
  const ProgramExit run = scratch.Run({"VIEW", "art.ans"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto pages = testkit::ViewTextPages(run.out);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0][0], std::string(80, '='));
  EXPECT_EQ(pages[0][2], std::string(79, '='));
  EXPECT_EQ(pages[0][3], "line 1");
  EXPECT_EQ(pages[0][24], "line 22");
  EXPECT_EQ(pages[1][0], "line 23");
  EXPECT_EQ(pages[1][2], "A\u2665B\u25BAC");
  EXPECT_EQ(pages[2][0], "next");
}

TEST(ViewAnyFile, AnEndlessStreamGivesPagesAtOnce) {
  const ProgramExit piped = RunToEnd(ShellScript(
      "timeout 60 \"$1\" VIEW /dev/zero | head -3; echo \"${PIPESTATUS[0]}\"", {TIDEWELL_BINARY}));
  // head ends the pipe after three lines, and VIEW with it (SIGPIPE), long before the timeout.
  EXPECT_EQ(piped.out, "\n\n\n141\n") << piped.err;
}

TEST(ViewAnyFile, TheAsciiScreenKeepsItsPagesByAnyName) {
  BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  const ProgramExit ascii = scratch.Run({"VIEW", "-ASC"});
  ASSERT_EQ(ascii.code, 0) << ascii.err;
  ASSERT_EQ(testkit::ViewTextPages(ascii.out).size(), 3u);
  for (const std::string& name : {std::string("./NEWS.ASC"), (scratch / "NEWS.ASC").string()}) {
    EXPECT_EQ(scratch.Run({"VIEW", name}).out, ascii.out) << name;
  }
  // A copy is another file: a screen without clears, paged where it would scroll.
  std::filesystem::copy_file(scratch / "NEWS.ASC", scratch / "copy.asc");
  EXPECT_NE(scratch.Run({"VIEW", "copy.asc"}).out, ascii.out);
}

TEST(ViewAnyFile, AReadOnlyConfigurationIsEnoughToView) {
  SKIP_UNLESS_MODES_BIND();
  BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  const ProgramExit before = scratch.Run({"VIEW"});
  ASSERT_EQ(before.code, 0) << before.err;
  chmod(scratch.Root().c_str(), 0755);
  chmod(scratch.Path().c_str(), 0755);
  for (const char* name : {"Tidewell.cfg", "NEWS.ANS", "NEWS.ASC"}) {
    chmod((scratch / name).c_str(), 0444);
  }
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"VIEW"}, std::vector<std::string>{"VIEW", "-ASC"}}) {
    const ProgramExit run =
        RunToEnd({.arguments = words, .folder = scratch.Path(), .unprivileged = true});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, before.out) << words.back();
  }
}

TEST(ViewAnyFile, IceColoursShowAsBrightBackgroundsOnTheTerminal) {
  BoardFolder scratch;
  scratch.Write("ice.ans", "\x1b[?33h\x1b[5;44mICE\r\n");
  scratch.Write("blink.ans", "\x1b[5;44mBLINK\r\n");
  for (const bool ice : {true, false}) {
    PtyTerminal terminal(80, 26);
    terminal.Start({TIDEWELL_BINARY, "VIEW", ice ? "ice.ans" : "blink.ans"},
                   scratch.Path().string());
    ASSERT_TRUE(terminal.WaitForText(ice ? "ICE" : "BLINK")) << terminal.ScreenText();
    // SGR 104, a light blue background; else blinking on blue.
    EXPECT_EQ(terminal.Background(1, 1), ice ? 9 : 1);
    EXPECT_EQ(terminal.Blinks(1, 1), !ice);
    terminal.SendKeys("q");
    ASSERT_TRUE(terminal.WaitForExit(20s));
  }
}

// From a pipe the pager reads on as asked and keeps only the latest pages, and says so.
TEST(ViewAnyFile, APipeIsPagedWithItsLatestPagesKept) {
  BoardFolder scratch;
  std::string pages;
  for (int page = 1; page <= 100; ++page) pages += "\x1b[2Jpipe page " + std::to_string(page);
  scratch.Write("pages.ans", pages);
  ASSERT_EQ(mkfifo((scratch / "pipe").c_str(), 0600), 0);
  RunningProgram writer(
      ShellScript("cat \"$1/pages.ans\" >\"$1/pipe\"", {scratch.Path().string()}));

  PtyTerminal terminal(80, 26);
  terminal.Start({TIDEWELL_BINARY, "VIEW", "pipe"}, scratch.Path().string());
  ASSERT_TRUE(terminal.WaitForText("pipe page 1")) << terminal.ScreenText();
  terminal.SendKeys("\x1b[F");  // End
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) {
    return t.RowText(26).rfind(" Page 100 of 100 (1-36 gone)  pipe", 0) == 0;
  })) << terminal.RowText(26);
  EXPECT_NE(terminal.RowText(1).find("pipe page 100"), std::string::npos);
  terminal.SendKeys("\x1b[H");  // Home: the oldest page kept
  ASSERT_TRUE(terminal.WaitUntil([](const PtyTerminal& t) {
    return t.RowText(26).rfind(" Page 37 of 100 (1-36 gone)", 0) == 0;
  })) << terminal.RowText(26);
  EXPECT_NE(terminal.RowText(1).find("pipe page 37"), std::string::npos);
  terminal.SendKeys("q");
  ASSERT_TRUE(terminal.WaitForExit(20s));
  EXPECT_EQ(writer.Wait().code, 0);
}

}  // namespace
