// The program as a sysop starts it from a shell on a real terminal: in the background, with its
// news on a slow pipe, on a terminal that cannot position the cursor.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "pty_terminal.h"
#include "scratch_directory.h"

namespace {

using testkit::ModesDifference;
using testkit::PtyTerminal;
using testkit::ReadBytes;
using testkit::ScratchDirectory;
using testkit::WriteBytes;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kExamples = fs::path(TIDEWELL_SOURCE_DIR) / "examples";

void CopyExampleBoard(const fs::path& folder) {
  fs::copy_file(kExamples / "Tidewell.cfg", folder / "Tidewell.cfg");
  fs::copy_file(kExamples / "Tidewell.txt", folder / "Tidewell.txt");
}

// An interactive shell in the terminal, in the scratch folder, with the program's path in
// $TIDEWELL.
void StartShell(PtyTerminal& terminal, const fs::path& folder) {
  terminal.Start({"/bin/bash", "--norc", "--noprofile", "-i"}, folder.string(),
                 {"PS1=$ ", "TIDEWELL=" TIDEWELL_BINARY});
  ASSERT_TRUE(terminal.WaitForText("$ "));
}

// The shell's one child (the job it runs), or -1.
pid_t ChildOf(pid_t shell) {
  const std::string list =
      "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ifstream children(list);
    pid_t child = -1;
    if (children >> child) return child;
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

// The editor stopped from outside and continued in the background (by the shell's "bg", or by a
// CONT sent while the shell owns the terminal) draws nothing and changes no mode; brought to the
// foreground it draws its screen whole and takes the keys again.
TEST(BackgroundRun, TheEditorDrawsOnlyInTheForeground) {
  for (const bool byShell : {true, false}) {
    SCOPED_TRACE(byShell ? "bg" : "kill -CONT");
    ScratchDirectory folder;
    CopyExampleBoard(folder.Path());
    PtyTerminal terminal(80, 25);
    StartShell(terminal, folder.Path());
    terminal.SendKeys("\"$TIDEWELL\" CONFIG\n");
    const auto menuShows = [](const PtyTerminal& t) { return t.RowText(11, 3, 5) == " Quit"; };
    ASSERT_TRUE(terminal.WaitUntil(menuShows)) << terminal.ScreenText();
    const pid_t editor = ChildOf(terminal.Pid());
    ASSERT_GT(editor, 0);

    kill(editor, SIGTSTP);
    ASSERT_TRUE(terminal.WaitForText("Stopped")) << terminal.ScreenText();
    ASSERT_TRUE(terminal.WaitForText("$ "));
    const std::size_t stopped = terminal.Output().size();
    if (byShell) {
      terminal.SendKeys("bg\n");
    } else {
      kill(editor, SIGCONT);
    }
    // Time for a repaint that must not come; then the shell works on its own terminal.
    std::this_thread::sleep_for(300ms);
    terminal.SendKeys("echo AT\"\"SHELL\n");
    ASSERT_TRUE(terminal.WaitForText("ATSHELL")) << terminal.ScreenText();
    const std::string meanwhile = terminal.Output().substr(stopped);
    EXPECT_EQ(meanwhile.find("\x1b[?7l"), std::string::npos);   // autowrap off
    EXPECT_EQ(meanwhile.find("\x1b[?25l"), std::string::npos);  // cursor hidden
    EXPECT_EQ(meanwhile.find("Quit"), std::string::npos);
    EXPECT_TRUE(terminal.CursorVisible());

    const std::size_t before = terminal.Output().size();
    terminal.SendKeys("fg\n");
    ASSERT_TRUE(terminal.WaitUntil([&](const PtyTerminal& t) {
      return menuShows(t) && t.Output().find("\x1b[2J", before) != std::string::npos &&
             (t.CurrentModes().c_lflag & (ICANON | ECHO | ISIG)) == 0;
    })) << terminal.ScreenText();
    terminal.SendKeys("\x1b");
    ASSERT_TRUE(terminal.WaitForText("Save Changes")) << terminal.ScreenText();
    const std::size_t answered = terminal.Output().size();
    terminal.SendKeys("n");
    ASSERT_TRUE(terminal.WaitForText("Thanx")) << terminal.ScreenText();
    // The shell's next prompt: the run has ended (what is typed before is drained with its end).
    ASSERT_TRUE(terminal.WaitUntil([&](const PtyTerminal& t) {
      return t.Output().find("$ ", answered) != std::string::npos;
    })) << terminal.ScreenText();
    terminal.SendKeys("echo \"END\"=$?\n");
    ASSERT_TRUE(terminal.WaitForText("END=0")) << terminal.ScreenText();
    terminal.SendKeys("exit\n");
    ASSERT_TRUE(terminal.WaitForExit());
  }
}

// A background CREATE never touches the terminal's modes, so it is never stopped for it: it runs
// to its end, with its output on the terminal or redirected, as plain lines. The shell's "wait"
// reports a stop as 128 plus the stop signal.
TEST(BackgroundRun, CreateStartedWithAnAmpersandRunsToItsEnd) {
  ScratchDirectory folder;
  CopyExampleBoard(folder.Path());
  PtyTerminal terminal(80, 25);
  StartShell(terminal, folder.Path());
  const std::size_t started = terminal.Output().size();
  terminal.SendKeys("\"$TIDEWELL\" CREATE & wait $!; echo \"FIR\"\"ST=$?\"\n");
  ASSERT_TRUE(terminal.WaitForText("FIRST=", 30s)) << terminal.ScreenText();
  EXPECT_NE(terminal.ScreenText().find("FIRST=0"), std::string::npos) << terminal.ScreenText();
  const std::string console = terminal.Output().substr(started);
  EXPECT_NE(console.find(" \xE2\x96\xA0 Creating... \r\n"), std::string::npos) << console;
  EXPECT_EQ(console.find("\x1b[2J"), std::string::npos) << console;  // never cleared
  EXPECT_EQ(console.find("\x1b[?7l"), std::string::npos) << console;
  terminal.SendKeys("\"$TIDEWELL\" CREATE >out.txt 2>&1 & wait $!; echo \"SEC\"\"OND=$?\"\n");
  ASSERT_TRUE(terminal.WaitForText("SECOND=", 30s)) << terminal.ScreenText();
  EXPECT_NE(terminal.ScreenText().find("SECOND=0"), std::string::npos) << terminal.ScreenText();
  terminal.SendKeys("exit\n");
  ASSERT_TRUE(terminal.WaitForExit());

  EXPECT_EQ(ReadBytes(folder.Path() / "NEWS.ANS").size(), 9165u);
  EXPECT_EQ(ReadBytes(folder.Path() / "NEWS.ASC").size(), 4623u);
  EXPECT_NE(ReadBytes(folder.Path() / "out.txt").find("Ready !"), std::string::npos);
}

// While the news file's writer keeps the pipe open, the screen already shows how far the run is.
TEST(SlowNews, TheScreenIsUpToDateWhileTheNewsPipeWaits) {
  ScratchDirectory folder;
  fs::copy_file(kExamples / "Tidewell.cfg", folder.Path() / "Tidewell.cfg");
  ASSERT_EQ(mkfifo((folder.Path() / "Tidewell.txt").c_str(), 0600), 0);
  // Read and write: opening does not wait, and the pipe stays open until closed here.
  const int writer = open((folder.Path() / "Tidewell.txt").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  EXPECT_TRUE(terminal.WaitForText("Creating...")) << terminal.ScreenText();
  const std::string news = ReadBytes(kExamples / "Tidewell.txt");
  const std::size_t half = news.size() / 2;
  ASSERT_EQ(write(writer, news.data(), half), static_cast<ssize_t>(half));
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(terminal.WaitUntil([](const PtyTerminal& t) { return t.Exited(); }, 200ms));
  EXPECT_EQ(terminal.ScreenText().find("Ready !"), std::string::npos);
  ASSERT_EQ(write(writer, news.data() + half, news.size() - half),
            static_cast<ssize_t>(news.size() - half));
  close(writer);
  ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 0);
  EXPECT_NE(terminal.ScreenText().find("Ready !"), std::string::npos) << terminal.ScreenText();
  EXPECT_EQ(ReadBytes(folder.Path() / "NEWS.ANS").size(), 9165u);
}

// Opening a news pipe that has no writer yet waits: the screen is drawn before the wait, not
// left as the shell had it until a writer comes.
TEST(SlowNews, TheScreenIsDrawnWhileTheNewsPipeWaitsForItsWriter) {
  ScratchDirectory folder;
  fs::copy_file(kExamples / "Tidewell.cfg", folder.Path() / "Tidewell.cfg");
  const fs::path pipe = folder.Path() / "Tidewell.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  EXPECT_TRUE(terminal.WaitUntil(
      [](const PtyTerminal& t) { return t.Output().find("\x1b[2J") != std::string::npos; }, 5s))
      << terminal.ScreenText();
  // The run's open of the pipe is the reader a writer's open needs.
  int writer = -1;
  for (int tries = 0; writer < 0 && tries < 200; ++tries) {
    writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer < 0) std::this_thread::sleep_for(50ms);
  }
  ASSERT_GE(writer, 0);
  const std::string news = ReadBytes(kExamples / "Tidewell.txt");
  ASSERT_EQ(fcntl(writer, F_SETFL, 0), 0);
  ASSERT_EQ(write(writer, news.data(), news.size()), static_cast<ssize_t>(news.size()));
  close(writer);
  ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 0);
}

// A run that works without waiting shows its console when the work starts, not only at the end:
// here the ANSI screen goes into a pipe that nobody reads yet, so the run is held in mid-output.
TEST(SlowScreen, TheConsoleShowsWhileTheWorkGoesOn) {
  ScratchDirectory folder;
  WriteBytes(folder.Path() / "Tidewell.cfg",
             "10\r\n13\r\nscreen.pipe\r\nnews.asc\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  std::string news;
  for (int block = 1; block <= 300; ++block) {
    news += "Subject " + std::to_string(block) + "\r\n";
    for (int line = 1; line <= 9; ++line) news += "A line of the news of the week\r\n";
  }
  WriteBytes(folder.Path() / "Tidewell.txt", news);
  const fs::path pipe = folder.Path() / "screen.pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Open for reading first, so that the run's open for writing does not wait.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);

  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  const bool shown = terminal.WaitForText("Creating...", 5s);
  EXPECT_TRUE(shown) << terminal.ScreenText();
  EXPECT_FALSE(terminal.Exited());

  // Read the screen to its end, so that the run can finish.
  std::size_t screenBytes = 0;
  char buffer[65536];
  for (int rounds = 0; rounds < 2000; ++rounds) {
    const ssize_t got = read(reader, buffer, sizeof buffer);
    if (got == 0 && screenBytes > 0) break;  // the run has closed its end
    if (got > 0) {
      screenBytes += static_cast<std::size_t>(got);
    } else {  // nothing yet, or the run has not opened its end yet
      terminal.WaitUntil([](const PtyTerminal&) { return false; }, 10ms);
    }
  }
  close(reader);
  ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
  EXPECT_EQ(terminal.ExitStatus(), 0);
  EXPECT_GT(screenBytes, 65536u);
}

// A terminal that cannot position the cursor gets the plain text a pipe gets: no escape
// sequence at all, and the prompt after the last line.
TEST(DumbTerminal, GetsPlainTextWithoutEscapeSequences) {
  for (const char* term : {"TERM=dumb", "TERM="}) {
    SCOPED_TRACE(term);
    ScratchDirectory folder;
    CopyExampleBoard(folder.Path());
    for (const char* command : {"CREATE", "HELP"}) {
      SCOPED_TRACE(command);
      PtyTerminal terminal;
      terminal.Start({TIDEWELL_BINARY, command}, folder.Path().string(), {term});
      ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
      EXPECT_EQ(terminal.ExitStatus(), 0);
      EXPECT_EQ(terminal.Output().find('\x1b'), std::string::npos) << terminal.Output();
      EXPECT_TRUE(terminal.Output().ends_with("\r\n")) << terminal.Output();
      EXPECT_EQ(ModesDifference(terminal.ModesAtStart(), terminal.CurrentModes()), "");
    }
  }
}

// CREATE ends with three empty lines after "Ready !", its cursor at the start of the next row:
// the prompt starts there, with no further empty line.
TEST(PromptPlace, AfterCreateThePromptFollowsTheLastLine) {
  ScratchDirectory folder;
  CopyExampleBoard(folder.Path());
  PtyTerminal terminal;
  terminal.Start({TIDEWELL_BINARY, "CREATE"}, folder.Path().string());
  ASSERT_TRUE(terminal.WaitForExit(20s)) << terminal.ScreenText();
  int lastRow = 0;
  for (int row = 1; row <= 25; ++row) {
    if (terminal.RowText(row).find_first_not_of(' ') != std::string::npos) lastRow = row;
  }
  EXPECT_NE(terminal.RowText(lastRow).find("Ready !"), std::string::npos) << terminal.ScreenText();
  EXPECT_EQ(terminal.CursorRow(), lastRow + 4) << terminal.ScreenText();
  EXPECT_EQ(terminal.CursorColumn(), 1);
}

}  // namespace
