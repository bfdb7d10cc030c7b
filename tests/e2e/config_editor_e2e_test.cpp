// CONFIG as a sysop runs it: the built program in a pseudo-terminal, keys as the terminal sends
// them, the screen read cell by cell and the configuration file byte by byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config_bytes.h"
#include "program_launch.h"
#include "pty_terminal.h"
#include "scratch_directory.h"

namespace {

using testkit::ConfigBytes;
using testkit::Cp437ToUtf8;
using testkit::ModesDifference;
using testkit::ProgramExit;
using testkit::PtyTerminal;
using testkit::RunToEnd;
using testkit::ScratchDirectory;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kReturn = "\r";
constexpr const char* kEsc = "\x1b";

const std::vector<std::string> kLines{"10",       "13",          "NEWS.ANS",  "NEWS.ASC",
                                      "tide.log", "Harbour BBS", "Ann Sysop", "33600",
                                      "nine",     "ten"};

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 32) {
      char code[8];
      std::snprintf(code, sizeof code, "^%02x", c);
      text += code;
    } else {
      text += c;
    }
  }
  return text;
}

struct ConfigRun : ::testing::Test {
  void WriteConfig(const std::string& bytes) const { folder.Write("Tidewell.cfg", bytes); }
  std::string ReadConfig() const { return folder.Read("Tidewell.cfg"); }

  void Start() {
    terminal->Start({TIDEWELL_BINARY, "CONFIG"}, folder.Path().string());
    ASSERT_TRUE(terminal->WaitUntil(MenuSelects(7))) << terminal->ScreenText();
  }

  // Sends a key and waits until the screen shows its effect.
  void Key(const std::string& bytes, const std::function<bool(const PtyTerminal&)>& shown) {
    const std::size_t before = terminal->Output().size();
    terminal->SendKeys(bytes);
    ASSERT_TRUE(terminal->WaitUntil(shown))
        << terminal->ScreenText() << Escaped(terminal->Output().substr(before));
  }

  // Answers the save dialog and checks the end: closing line, exit code 0, modes as before.
  void Answer(const std::string& bytes) {
    terminal->SendKeys(bytes);
    ASSERT_TRUE(terminal->WaitForExit(20s)) << terminal->ScreenText();
    EXPECT_EQ(terminal->ExitStatus(), 0);
    EXPECT_EQ(terminal->RowText(1, 1, 40),
              Cp437ToUtf8("\xFE Thanx for using TideWell Version 1.00\xE1"));
    EXPECT_EQ(terminal->Foreground(3, 1), 14);
    ExpectTerminalRestored();
  }

  void ExpectTerminalRestored() {
    EXPECT_EQ(ModesDifference(terminal->ModesAtStart(), terminal->CurrentModes()), "");
    EXPECT_TRUE(terminal->CursorVisible());
    EXPECT_GT(terminal->Output().rfind("\x1b[?7h"), terminal->Output().rfind("\x1b[?7l"));
  }

  static std::function<bool(const PtyTerminal&)> MenuSelects(int row) {
    return [row](const PtyTerminal& t) {
      return t.RowText(11, 3, 5) == " Quit" && t.Foreground(4, row) == 11 &&
             t.RowText(13, 1, 10) == std::string(10, ' ');
    };
  }
  static std::function<bool(const PtyTerminal&)> RowShows(int row, int column,
                                                          const std::string& text) {
    const auto columns = std::count_if(text.begin(), text.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a UTF-8 continuation byte
    });
    return [=](const PtyTerminal& t) {
      return t.RowText(row, column, static_cast<int>(columns)) == text;
    };
  }
  static std::function<bool(const PtyTerminal&)> SaveDialogOpen() {
    return RowShows(11, 32, " Save Changes ? (Y/n) ");
  }

  ScratchDirectory folder;
  std::unique_ptr<PtyTerminal> terminal = std::make_unique<PtyTerminal>();
};

TEST_F(ConfigRun, EveryPageOpensAndLeavingWithoutSavingChangesNoByte) {
  const std::string bytes =
      "10\r\n13\nNEWS.ANS\r\nNEWS.ASC\r\ntide.log\r\nHarbour BBS\r\n"
      "Ann Sysop\r\n33600\r\nnine\r\nten\r\neleven\r\n";
  WriteConfig(bytes);
  Start();
  EXPECT_EQ(terminal->RowText(2, 23, 36), Cp437ToUtf8("TideWell Version 1.00\xE1 Configuration"));
  EXPECT_EQ(terminal->Foreground(23, 2), 15);
  EXPECT_EQ(terminal->RowText(6, 1, 32), Cp437ToUtf8("\xD5" + std::string(30, '\xCD') + "\xB8"));
  EXPECT_EQ(terminal->Foreground(1, 6), 8);

  // Colors: its help line and samples; Return leaves.
  Key(kReturn, RowShows(14, 2, " Space = Change Color"));
  EXPECT_EQ(terminal->Foreground(3, 15), 10);
  EXPECT_EQ(terminal->Foreground(3, 16), 13);
  EXPECT_EQ(terminal->RowText(15, 25, 5), "<<->>");
  Key(kReturn, MenuSelects(7));

  // FileNames: the three file names; Esc leaves.
  Key(kDown, MenuSelects(8));
  Key(kReturn, RowShows(14, 2, " ANSI-Output  : NEWS.ANS"));
  EXPECT_EQ(terminal->RowText(15, 2, 24), " ASCII-Output : NEWS.ASC");
  EXPECT_EQ(terminal->RowText(16, 2, 24), " LogFile      : tide.log");
  EXPECT_EQ(terminal->Foreground(18, 14), 14);
  Key(kEsc, MenuSelects(8));

  // Site Info: Up wraps to Max. Speed; Esc leaves.
  Key(kDown, MenuSelects(9));
  Key(kReturn, RowShows(14, 2, " BBS-Name     : Harbour BBS"));
  EXPECT_EQ(terminal->RowText(15, 2, 25), " Sysop-Name   : Ann Sysop");
  EXPECT_EQ(terminal->RowText(16, 2, 21), " Max. Speed   : 33600");
  Key(kUp, [](const PtyTerminal& t) { return t.Foreground(3, 16) == 11; });
  Key(kEsc, MenuSelects(9));

  // Program Info: the box stays until a key comes; its Esc goes on to the save dialog.
  Key(kDown, MenuSelects(10));
  Key(kReturn, RowShows(10, 10, Cp437ToUtf8("\xD6" + std::string(52, '\xC4') + "\xB7")));
  Key(kEsc, SaveDialogOpen());
  EXPECT_EQ(terminal->RowText(15, 10, 20), std::string(20, ' '));

  Answer("n");
  EXPECT_EQ(ReadConfig(), bytes);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Tidewell.cfg", "tide.log"}));
}

TEST_F(ConfigRun, EditedBoardNameIsSaved) {
  WriteConfig(ConfigBytes(kLines));
  Start();
  Key(std::string(kDown) + kDown, MenuSelects(9));
  Key(kReturn, RowShows(14, 2, " BBS-Name     : Harbour BBS"));
  // The field: red on light grey from column 18.
  Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 7; });
  EXPECT_EQ(terminal->Foreground(18, 14), 4);
  EXPECT_EQ(terminal->CursorColumn(), 29);
  EXPECT_EQ(terminal->CursorRow(), 14);
  terminal->SendKeys(" II");
  Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 0; });
  Key(kEsc, MenuSelects(9));
  Key(kEsc, SaveDialogOpen());
  Answer("y");
  std::vector<std::string> expected = kLines;
  expected[5] = "Harbour BBS II";
  EXPECT_EQ(ReadConfig(), ConfigBytes(expected));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Tidewell.cfg", "tide.log"}));
}

// Esc in a field keeps the old value, and the screen shows the value kept, not what was typed.
TEST_F(ConfigRun, EscInAFieldShowsTheValueKept) {
  WriteConfig(ConfigBytes(kLines));
  Start();
  Key(std::string(kDown) + kDown, MenuSelects(9));
  Key(kReturn, RowShows(14, 2, " BBS-Name     : Harbour BBS"));
  Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 7; });
  Key("ZZZ", RowShows(14, 2, " BBS-Name     : Harbour BBSZZZ"));
  Key(kEsc, [](const PtyTerminal& t) { return t.Background(18, 14) == 0; });
  EXPECT_EQ(terminal->RowText(14, 2, 30), " BBS-Name     : Harbour BBS░░░");
  Key(kEsc, MenuSelects(9));
  Key(kEsc, SaveDialogOpen());
  Answer("y");
  EXPECT_EQ(ReadConfig(), ConfigBytes(kLines));
}

// Another CONFIG saved the file while this one edited it: this save does not overwrite it
// unasked. The edits go to a side file and one line after the editor says so.
TEST_F(ConfigRun, AFileChangedOnDiskMeanwhileIsNotOverwritten) {
  WriteConfig(ConfigBytes(kLines));
  Start();
  std::vector<std::string> theirs = kLines;
  theirs[6] = "Other Sysop";
  folder.Write("other.cfg", ConfigBytes(theirs));
  fs::rename(folder / "other.cfg", folder / "Tidewell.cfg");  // as a save renames into place
  Key(kEsc, SaveDialogOpen());
  terminal->SendKeys("y");
  ASSERT_TRUE(terminal->WaitForExit(20s)) << terminal->ScreenText();
  EXPECT_EQ(terminal->ExitStatus(), 1);
  const std::string shown = terminal->ScreenText();
  EXPECT_NE(shown.find("tidewell: Tidewell.cfg changed on disk while it was edited and is left"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("your changes are in Tidewell.cfg.edited"), std::string::npos) << shown;
  EXPECT_EQ(ReadConfig(), ConfigBytes(theirs));
  EXPECT_EQ(folder.Read("Tidewell.cfg.edited"), ConfigBytes(kLines));
  ExpectTerminalRestored();
}

// A configuration that is a named pipe is refused in one line before anything is drawn; it is
// never opened for writing (a pipe without a reader would hold the run).
TEST_F(ConfigRun, AConfigurationThatIsAPipeIsRefusedBeforeItDraws) {
  ASSERT_EQ(mkfifo((folder / "Tidewell.cfg").c_str(), 0600), 0);
  terminal->Start({TIDEWELL_BINARY, "CONFIG"}, folder.Path().string());
  ASSERT_TRUE(terminal->WaitForExit(20s)) << terminal->ScreenText();
  EXPECT_EQ(terminal->ExitStatus(), 5);
  EXPECT_NE(terminal->ScreenText().find("Runtime error 5: access denied (Tidewell.cfg)"),
            std::string::npos)
      << terminal->ScreenText();
  EXPECT_EQ(terminal->ScreenText().find("Configuration"), std::string::npos);
  ExpectTerminalRestored();
}

TEST_F(ConfigRun, BothColorsChangedAndSaved) {
  WriteConfig(ConfigBytes(kLines));
  Start();
  Key(kReturn, RowShows(14, 2, " Space = Change Color"));
  Key(" ", [](const PtyTerminal& t) { return t.Foreground(3, 15) == 11; });
  Key(kDown, RowShows(16, 25, "<<->>"));
  Key(" ", [](const PtyTerminal& t) { return t.Foreground(3, 16) == 14; });
  Key(kReturn, MenuSelects(7));
  Key(kEsc, SaveDialogOpen());
  Answer(kReturn);
  std::vector<std::string> expected = kLines;
  expected[0] = "11";
  expected[1] = "14";
  EXPECT_EQ(ReadConfig(), ConfigBytes(expected));
}

TEST_F(ConfigRun, WithoutAFileTheDefaultsStayEvenWhenNothingIsSaved) {
  const std::string defaults = ConfigBytes({"10", "13", "", "", "", "", "", "", "", ""});
  Start();
  EXPECT_EQ(ReadConfig(), defaults);  // made before the menu shows
  Key(kEsc, SaveDialogOpen());
  Answer("n");
  EXPECT_EQ(ReadConfig(), defaults);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tidewell.cfg"});
}

// A hang-up or a termination ends the run at once: nothing unconfirmed is written, no temporary
// file is left, and the terminal gets its modes back. The changes are made in memory first
// (a colour stepped, a field being edited, the save dialog open).
TEST_F(ConfigRun, HangUpOrTerminationSavesNothingAndRestoresTheTerminal) {
  const std::string bytes = ConfigBytes(kLines);
  struct Case {
    const char* name;
    int signal;
    std::function<void(ConfigRun&)> getThere;
  };
  const Case cases[] = {
      {"SIGHUP in the save dialog", SIGHUP,
       [](ConfigRun& run) {
         run.Key(kReturn, RowShows(14, 2, " Space = Change Color"));
         run.Key(" ", [](const PtyTerminal& t) { return t.Foreground(3, 15) == 11; });
         run.Key(kReturn, MenuSelects(7));
         run.Key(kEsc, SaveDialogOpen());
       }},
      {"SIGTERM in a field", SIGTERM,
       [](ConfigRun& run) {
         run.Key(std::string(kDown) + kDown, MenuSelects(9));
         run.Key(kReturn, RowShows(14, 2, " BBS-Name     : Harbour BBS"));
         run.Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 7; });
         run.Key("XYZ", RowShows(14, 18, "Harbour BBSXYZ"));
       }},
      {"SIGHUP on the menu", SIGHUP, [](ConfigRun&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfig(bytes);
    terminal = std::make_unique<PtyTerminal>();
    Start();
    c.getThere(*this);
    kill(terminal->Pid(), c.signal);
    ASSERT_TRUE(terminal->WaitForExit());
    EXPECT_EQ(terminal->ExitStatus(), 128 + c.signal);
    EXPECT_EQ(ReadConfig(), bytes);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Tidewell.cfg", "tide.log"}));
    ExpectTerminalRestored();
  }
}

TEST_F(ConfigRun, AResizeRepaintsAndASmallTerminalStillWorks) {
  WriteConfig(ConfigBytes(kLines));
  Start();
  const std::size_t before = terminal->Output().size();
  terminal->Resize(100, 30);
  ASSERT_TRUE(terminal->WaitUntil([&](const PtyTerminal& t) {
    return t.Output().find("\x1b[2J", before) != std::string::npos && MenuSelects(7)(t);
  })) << terminal->ScreenText();
  terminal->Resize(40, 10);
  Key(kDown, [](const PtyTerminal& t) { return t.Foreground(4, 8) == 11; });
  EXPECT_EQ(terminal->RowText(8, 1, 40),
            Cp437ToUtf8("\xB3  FileNames" + std::string(19, ' ') + "\xB3") + std::string(8, ' '));
  Key(kEsc, RowShows(10, 31, Cp437ToUtf8("\xD6" + std::string(9, '\xC4'))));
  Answer("n");
  EXPECT_EQ(ReadConfig(), ConfigBytes(kLines));
}

// Without a terminal on standard output CONFIG says so on standard error and touches nothing.
TEST_F(ConfigRun, WithoutATerminalItSaysSoAndEndsWithCodeOne) {
  for (const bool withFile : {true, false}) {
    SCOPED_TRACE(withFile ? "with a file" : "without a file");
    if (withFile) WriteConfig(ConfigBytes(kLines));
    const ProgramExit run = RunToEnd({.arguments = {"CONFIG"}, .folder = folder.Path()});
    ASSERT_EQ(run.signal, 0);
    EXPECT_EQ(run.code, 1);
    std::istringstream err(run.err);
    std::string line;
    std::getline(err, line);
    EXPECT_EQ(line, "tidewell: CONFIG needs a full-screen terminal on standard output");
    EXPECT_FALSE(std::getline(err, line));
    EXPECT_EQ(run.out.size(), 0u);
    if (withFile) {
      EXPECT_EQ(ReadConfig(), ConfigBytes(kLines));
    } else {
      EXPECT_FALSE(fs::exists(folder / "Tidewell.cfg"));
    }
    fs::remove(folder / "Tidewell.cfg");
  }
}

// Esc and a key arriving together are Alt and that key, which the menu ignores: Alt-S, Alt-Y and
// Alt-Enter never open or answer the save dialog. An arrow split after its Esc by a slow link
// opens the dialog (the Esc was taken alone) and its tail never answers it.
TEST_F(ConfigRun, AltKeysAndASplitArrowNeverAnswerTheSaveDialogFromTheMenu) {
  const std::string bytes = ConfigBytes(kLines);
  WriteConfig(bytes);
  Start();
  Key("\x1bs\x1by\x1b\r\x1b"
      "1" +
          std::string(kDown),
      MenuSelects(8));
  EXPECT_FALSE(SaveDialogOpen()(*terminal));

  // The rest of a split arrow, soon after its Esc was taken alone, while the dialog opens.
  terminal->SendKeys(kEsc);
  std::this_thread::sleep_for(100ms);
  terminal->SendKeys("[B");
  ASSERT_TRUE(terminal->WaitUntil(SaveDialogOpen())) << terminal->ScreenText();
  EXPECT_FALSE(terminal->WaitUntil([](const PtyTerminal& t) { return t.Exited(); }, 500ms));
  EXPECT_TRUE(SaveDialogOpen()(*terminal)) << terminal->ScreenText();
  Answer("n");
  EXPECT_EQ(ReadConfig(), bytes);
  // The closing screen leaves its cursor at the start of row 6: the prompt goes there, after the
  // four empty lines.
  EXPECT_EQ(terminal->CursorRow(), 6);
  EXPECT_EQ(terminal->CursorColumn(), 1);
}

// In a field, Alt keys type nothing and neither store nor leave it; the tail of a split arrow is
// not typed either. Saving then writes the file as it was.
TEST_F(ConfigRun, AltKeysAndASplitArrowTypeNothingIntoAField) {
  const std::string bytes = ConfigBytes(kLines);
  WriteConfig(bytes);
  Start();
  Key(std::string(kDown) + kDown, MenuSelects(9));
  Key(kReturn, RowShows(14, 2, " BBS-Name     : Harbour BBS"));
  Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 7; });
  Key("\x1bs\x1by\x1b\r\x1b\x7f\x1bS"
      "Z",
      RowShows(14, 18, "Harbour BBSZ"));
  EXPECT_EQ(terminal->Background(18, 14), 7);  // still in the field
  Key("\x7f", [](const PtyTerminal& t) { return t.CellText(29, 14) != "Z"; });
  // Esc alone leaves the field; the tail that follows is dropped.
  Key(kEsc, [](const PtyTerminal& t) { return t.Background(18, 14) == 0; });
  terminal->SendKeys("[B");
  Key(kEsc, MenuSelects(9));
  Key(kDown, MenuSelects(10));
  Key(kEsc, SaveDialogOpen());
  Answer("y");
  EXPECT_EQ(ReadConfig(), bytes);
}

// ESCDELAY sets how long the rest of a sequence may take: within it, a split arrow is the arrow.
TEST_F(ConfigRun, EscDelaySetsTheWaitForTheRestOfASequence) {
  WriteConfig(ConfigBytes(kLines));
  terminal->Start({TIDEWELL_BINARY, "CONFIG"}, folder.Path().string(), {"ESCDELAY=3000"});
  ASSERT_TRUE(terminal->WaitUntil(MenuSelects(7))) << terminal->ScreenText();
  terminal->SendKeys(kEsc);
  std::this_thread::sleep_for(300ms);
  Key("[B", MenuSelects(8));
  EXPECT_FALSE(SaveDialogOpen()(*terminal));
  Key(kEsc, SaveDialogOpen());
  Answer("n");
}

// Ctrl-C typed while the save dialog's window grows is a key like any other (the dialog's "no"):
// the modes of the editor hold for its whole run, animations included.
TEST_F(ConfigRun, CtrlCWhileTheSaveDialogOpensIsItsAnswer) {
  const std::string bytes = ConfigBytes(kLines);
  WriteConfig(bytes);
  terminal->Start({TIDEWELL_BINARY, "CONFIG"}, folder.Path().string(), {"ESCDELAY=10"});
  ASSERT_TRUE(terminal->WaitUntil(MenuSelects(7))) << terminal->ScreenText();
  terminal->SendKeys(kEsc);
  std::this_thread::sleep_for(40ms);  // the Esc is taken alone, and the window grows
  Answer("\x03");
  EXPECT_EQ(ReadConfig(), bytes);
}

// A "[" or "O" typed long after a lone Esc is a key, not the late tail of a split sequence: the
// save dialog takes it as its answer.
TEST_F(ConfigRun, AKeyLongAfterALoneEscIsAKey) {
  const std::string bytes = ConfigBytes(kLines);
  for (const char* late : {"Ox", "[B"}) {
    SCOPED_TRACE(late);
    WriteConfig(bytes);
    terminal = std::make_unique<PtyTerminal>();
    Start();
    Key(kEsc, SaveDialogOpen());
    std::this_thread::sleep_for(1s);
    Answer(late);
    EXPECT_EQ(ReadConfig(), bytes);
  }
}

// Mouse reports, sent when an earlier program left mouse reporting on, type nothing into a field.
TEST_F(ConfigRun, MouseReportsTypeNothingIntoAField) {
  for (const char* report : {"\x1b[M !!", "\x1b[M#\"5", "\x1b[<0;20;14M\x1b[<0;20;14m"}) {
    SCOPED_TRACE(report + 1);
    WriteConfig(ConfigBytes(kLines));
    terminal = std::make_unique<PtyTerminal>();
    Start();
    Key(std::string(kDown) + kDown, MenuSelects(9));
    Key(kReturn, RowShows(14, 2, " BBS-Name     : Harbour BBS"));
    Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 7; });
    Key(std::string(report) + "Z", RowShows(14, 18, "Harbour BBSZ"));
    Key(kReturn, [](const PtyTerminal& t) { return t.Background(18, 14) == 0; });
    Key(kEsc, MenuSelects(9));
    Key(kEsc, SaveDialogOpen());
    Answer("y");
    std::vector<std::string> expected = kLines;
    expected[5] = "Harbour BBSZ";
    EXPECT_EQ(ReadConfig(), ConfigBytes(expected));
  }
}

// Every signal that ends the program, from outside or by a crash, puts the terminal back first:
// modes, visible cursor, autowrap; the run still ends by the signal. Nothing is saved. (SIGXFSZ
// is ignored, so that a file-size limit is reported as a disk write error instead.)
TEST_F(ConfigRun, EveryEndingOrCrashSignalRestoresTheTerminal) {
  const std::string bytes = ConfigBytes(kLines);
  for (const int signal :
       {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM,
        SIGPROF, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) {
    SCOPED_TRACE(strsignal(signal));
    WriteConfig(bytes);
    terminal = std::make_unique<PtyTerminal>();
    Start();
    kill(terminal->Pid(), signal);
    ASSERT_TRUE(terminal->WaitForExit());
    EXPECT_EQ(terminal->ExitStatus(), 128 + signal);
    EXPECT_EQ(ReadConfig(), bytes);
    ExpectTerminalRestored();
    // The shell's prompt comes below the menu box, not inside it.
    EXPECT_GT(terminal->CursorRow(), 12);
  }
}

// A run-time error goes below the screen's last used row, never over the menu.
TEST_F(ConfigRun, ARunTimeErrorIsReportedBelowTheScreen) {
  WriteConfig(ConfigBytes(kLines));
  Start();
  // The file becomes a folder: the save cannot write it.
  fs::remove(folder / "Tidewell.cfg");
  fs::create_directory(folder / "Tidewell.cfg");
  Key(kEsc, SaveDialogOpen());
  terminal->SendKeys("y");
  ASSERT_TRUE(terminal->WaitForExit(20s)) << terminal->ScreenText();
  EXPECT_EQ(terminal->ExitStatus(), 5);
  int errorRow = 0;
  for (int row = 1; row <= 25; ++row) {
    if (terminal->RowText(row).starts_with("Runtime error 5: access denied")) errorRow = row;
  }
  EXPECT_EQ(errorRow, 13) << terminal->ScreenText();
  EXPECT_EQ(terminal->RowText(11, 3, 5), " Quit");  // the menu box is whole
  EXPECT_EQ(terminal->RowText(12, 1, 32), Cp437ToUtf8("\xD4" + std::string(30, '\xCD') + "\xBE"));
  ExpectTerminalRestored();
}

// Without a terminal that can position the cursor, CONFIG says so in one line (exit code 1).
TEST_F(ConfigRun, ADumbTerminalIsNotAFullScreenTerminal) {
  WriteConfig(ConfigBytes(kLines));
  for (const char* term : {"TERM=dumb", "TERM="}) {
    SCOPED_TRACE(term);
    terminal = std::make_unique<PtyTerminal>();
    terminal->Start({TIDEWELL_BINARY, "CONFIG"}, folder.Path().string(), {term});
    ASSERT_TRUE(terminal->WaitForExit());
    EXPECT_EQ(terminal->ExitStatus(), 1);
    EXPECT_EQ(terminal->Output(),
              "tidewell: CONFIG needs a full-screen terminal on standard output\r\n");
    EXPECT_EQ(ModesDifference(terminal->ModesAtStart(), terminal->CurrentModes()), "");
  }
  EXPECT_EQ(ReadConfig(), ConfigBytes(kLines));
}

}  // namespace

// Keys from a pipe that ends on the Colors page, which Esc does not leave: the run ends with
// code 1 and a line on standard error instead of reading Esc for ever, and nothing is saved.
TEST_F(ConfigRun, KeysThatEndOnTheColorsPageEndTheRunWithoutSaving) {
  const std::string bytes = ConfigBytes(kLines);
  WriteConfig(bytes);
  const std::string command =
      std::string("printf '\\r \\033[B \\033' | ") + TIDEWELL_BINARY + " CONFIG 2>errors.txt";
  terminal->Start({"/bin/sh", "-c", command}, folder.Path().string());
  ASSERT_TRUE(terminal->WaitForExit(20s)) << terminal->ScreenText();
  EXPECT_EQ(terminal->ExitStatus(), 1);
  EXPECT_EQ(ReadConfig(), bytes);
  std::ifstream errors(folder / "errors.txt");
  std::string line;
  std::getline(errors, line);
  EXPECT_EQ(line, "tidewell: the keyboard input has ended");
  ExpectTerminalRestored();
}
