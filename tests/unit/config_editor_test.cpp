#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/model/texts.h"
#include "console/door_console.h"
#include "editor_run.h"
#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"
#include "unprivileged_user.h"

namespace {

using testkit::Char;
using testkit::ConfigBytes;
using testkit::EditorRun;
using testkit::kDown;
using testkit::kEnter;
using testkit::kEsc;
using testkit::kSpace;
using testkit::kUp;
using testkit::RowText;
using testkit::RunHasAttribute;
using testkit::ScratchDirectory;
namespace unprivileged = testkit::unprivileged;

const std::vector<std::string> kLines{
    "10",          "13",        "NEWS.ANS", "NEWS.ASC",      "tide.log",
    "Harbour BBS", "Ann Sysop", "33600",    "reserved nine", "reserved ten"};
const std::string kTitle = std::string(22, ' ') + std::string(app::kVersionText) + " Configuration";
const std::string kClosingLine = "\xFE Thanx for using TideWell Version 1.00\xE1";

struct ConfigEditorTest : ::testing::Test {
  ScratchDirectory folder;
};

// The menu row shown in light cyan; 0 when there is none or more than one.
int SelectedRow(const platform::ScreenBuffer& screen) {
  int selected = 0;
  for (int row = 7; row <= 11; ++row) {
    if (screen.At(4, row).attribute != 0x0B) continue;
    if (selected != 0) return 0;
    selected = row;
  }
  return selected;
}

// A row of the menu box with an entry: the entry at column 3, blanks to the right border.
std::string BoxRow(std::string_view entry) {
  std::string inside = " " + std::string(entry);
  inside.resize(30, ' ');
  return "\xB3" + inside + "\xB3 ";
}

bool NoTemporaryFileLeft(const ScratchDirectory& folder) {
  for (const std::string& name : folder.Names()) {
    if (name.rfind(".tidewell-", 0) == 0) return false;
  }
  return true;
}

// With and without a log file name: without one the start line goes to the console first, and
// the title must still start on row 1 so that the menu's rows fit its box.
TEST_F(ConfigEditorTest, TitleRowsAndMenuBox) {
  for (const std::string logFile : {"tide.log", ""}) {
    SCOPED_TRACE("log file '" + logFile + "'");
    std::vector<std::string> lines = kLines;
    lines[4] = logFile;
    folder.Write("Tidewell.cfg", ConfigBytes(lines));
    EditorRun run;
    run.keys.Type({kEsc, Char('n')});
    EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
    const platform::ScreenBuffer& menu = run.keys.AtKey(0);

    EXPECT_EQ(RowText(menu, 1, 1, 79), std::string(79, '\xC4'));
    EXPECT_TRUE(RunHasAttribute(menu, 1, 1, 79, 0x0C));
    EXPECT_EQ(RowText(menu, 2), kTitle + std::string(80 - kTitle.size(), ' '));
    EXPECT_TRUE(RunHasAttribute(menu, 2, 1, static_cast<int>(kTitle.size()), 0x0F));
    EXPECT_EQ(RowText(menu, 3, 1, 79), std::string(79, '\xC4'));
    EXPECT_TRUE(RunHasAttribute(menu, 3, 1, 79, 0x09));
    EXPECT_EQ(RowText(menu, 4), std::string(80, ' '));
    EXPECT_EQ(RowText(menu, 5), std::string(80, ' '));

    EXPECT_EQ(RowText(menu, 6, 1, 33), "\xD5" + std::string(30, '\xCD') + "\xB8 ");
    EXPECT_EQ(RowText(menu, 7, 1, 33), BoxRow(" Colors"));
    EXPECT_EQ(RowText(menu, 8, 1, 33), BoxRow(" FileNames"));
    EXPECT_EQ(RowText(menu, 9, 1, 33), BoxRow(" Site Info"));
    EXPECT_EQ(RowText(menu, 10, 1, 33), BoxRow(" Program Info"));
    EXPECT_EQ(RowText(menu, 11, 1, 33), BoxRow(" Quit"));
    EXPECT_EQ(RowText(menu, 12, 1, 33), "\xD4" + std::string(30, '\xCD') + "\xBE ");
    for (int row = 6; row <= 12; ++row) {
      EXPECT_EQ(menu.At(1, row).attribute, 0x08) << row;
      EXPECT_EQ(menu.At(32, row).attribute, 0x08) << row;
    }
    EXPECT_TRUE(RunHasAttribute(menu, 7, 3, 7, 0x0B));  // " Colors", selected
    EXPECT_TRUE(RunHasAttribute(menu, 8, 3, 10, 0x03));
    EXPECT_TRUE(RunHasAttribute(menu, 9, 3, 10, 0x03));
    EXPECT_TRUE(RunHasAttribute(menu, 10, 3, 13, 0x03));
    EXPECT_TRUE(RunHasAttribute(menu, 11, 3, 6, 0x03));  // " Quit " with its blank
    for (int row = 13; row <= 25; ++row) EXPECT_EQ(RowText(menu, row), std::string(80, ' '));
  }
}

struct MenuCase {
  const char* name;
  std::vector<platform::PcKey> keys;
  int selectedRow;
};

TEST_F(ConfigEditorTest, MenuMovesAndWrapsOnTheKeyCodeAlone) {
  const MenuCase cases[] = {
      {"no key", {}, 7},
      {"Up from Colors selects Quit", {kUp}, 11},
      {"Down from Quit selects Colors", {kUp, kDown}, 7},
      {"Down twice", {kDown, kDown}, 9},
      {"five Downs come round", {kDown, kDown, kDown, kDown, kDown}, 7},
      {"capital P moves down", {{'P', 0}}, 8},
      {"lower-case p does nothing", {{'p', 0}}, 7},
      {"capital H moves up", {{'H', 0}}, 11},
      {"keys without a meaning",
       {{'x', 0}, {0, platform::scan_codes::kLeft}, {' ', 0}, {0, platform::scan_codes::kF1}},
       7},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write("Tidewell.cfg", ConfigBytes(kLines));
    EditorRun run;
    for (const platform::PcKey& key : c.keys) run.keys.Type(key);
    run.keys.Type({kEsc, Char('n')});
    EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
    const platform::ScreenBuffer& menu = run.keys.AtKey(c.keys.size());
    EXPECT_EQ(SelectedRow(menu), c.selectedRow);
    if (c.selectedRow == 11) {
      // The highlighted Quit has no trailing blank: the cyan one stays.
      EXPECT_EQ(RowText(menu, 11, 3, 6), " Quit ");
      EXPECT_TRUE(RunHasAttribute(menu, 11, 3, 5, 0x0B));
      EXPECT_EQ(menu.At(8, 11).attribute, 0x03);
    }
  }
}

// Esc, Return on Quit, and an extended key whose scan code is 27 all open the save dialog.
TEST_F(ConfigEditorTest, WaysIntoTheSaveDialog) {
  const std::vector<std::vector<platform::PcKey>> ways{{{27, 0}}, {kUp, {13, 0}}, {{0, 27}}};
  for (const auto& way : ways) {
    folder.Write("Tidewell.cfg", ConfigBytes(kLines));
    EditorRun run;
    for (const platform::PcKey& key : way) run.keys.Type(key);
    run.keys.Type(Char('n'));
    EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
    ASSERT_EQ(run.keys.KeysTaken(), way.size() + 1);
    const platform::ScreenBuffer& dialog = run.keys.AtKey(way.size());
    EXPECT_EQ(RowText(dialog, 10, 31, 25), "\xD6" + std::string(23, '\xC4') + "\xB7");
    EXPECT_EQ(RowText(dialog, 11, 31, 25), "\xBA Save Changes ? (Y/n)  \xBA");
    EXPECT_EQ(RowText(dialog, 12, 31, 25), "\xD3" + std::string(23, '\xC4') + "\xBD");
    for (int row = 10; row <= 12; ++row) EXPECT_TRUE(RunHasAttribute(dialog, row, 31, 25, 0x70));
    EXPECT_EQ(dialog.At(56, 11).attribute, 0x07);
    EXPECT_EQ(dialog.At(33, 13).attribute, 0x07);  // no shadow
  }
}

// The text colour is stepped from 10 to 11 on the Colors page; then the dialog is answered.
TEST_F(ConfigEditorTest, SaveDialogAnswers) {
  struct Answer {
    const char* name;
    platform::PcKey key;
    bool saves;
  };
  const Answer answers[] = {
      {"y", {'y', 0}, true},    {"Y", {'Y', 0}, true},      {"Return", {13, 0}, true},
      {"n", {'n', 0}, false},   {"N", {'N', 0}, false},     {"Esc", {27, 0}, false},
      {"Up arrow", kUp, false}, {"Space", {' ', 0}, false},
  };
  const std::string before = ConfigBytes(kLines);
  std::vector<std::string> changed = kLines;
  changed[0] = "11";
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.name);
    folder.Write("Tidewell.cfg", before);
    EditorRun run;
    run.keys.Type({kEnter, kSpace, kEnter, kEsc});
    run.keys.Type(answer.key);
    const runenv::CommandOutcome outcome = run.Config();
    EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 0);
    EXPECT_EQ(outcome.report, "");
    EXPECT_EQ(folder.Read("Tidewell.cfg"), answer.saves ? ConfigBytes(changed) : before);
    EXPECT_TRUE(NoTemporaryFileLeft(folder));

    const platform::ScreenBuffer& end = run.Screen();
    EXPECT_EQ(RowText(end, 1), kClosingLine + std::string(80 - kClosingLine.size(), ' '));
    EXPECT_TRUE(RunHasAttribute(end, 1, 1, static_cast<int>(kClosingLine.size()), 0x0E));
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(RowText(end, row), std::string(80, ' '));
    EXPECT_EQ(end.cursorRow, 6);
    EXPECT_EQ(end.cursorColumn, 1);
    // An arrow key is taken whole as the answer: nothing of it waits for a later read.
    EXPECT_FALSE(door::DoorConsole(run.machine).DoorKeyPressed());
  }
}

// All ten lines are written, the reserved ones as read, each with CR LF; lines after the
// tenth are dropped, and lines read with other line ends are written with CR LF.
TEST_F(ConfigEditorTest, SavingWritesExactlyTheTenLinesAsRead) {
  EditorRun run;
  folder.Write("Tidewell.cfg",
               "10\r\n13\nNEWS.ANS\r\nNEWS.ASC\r\ntide.log\r\nHarbour BBS\r\nAnn Sysop\r\n"
               "33600\r\n  nine \xE1\x01  \r\n\tten\r\neleven\r\ntwelve\r\n");
  run.keys.Type({kEsc, Char('y')});
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  EXPECT_EQ(folder.Read("Tidewell.cfg"),
            ConfigBytes({"10", "13", "NEWS.ANS", "NEWS.ASC", "tide.log", "Harbour BBS", "Ann Sysop",
                         "33600", "  nine \xE1\x01  ", "\tten"}));
}

TEST_F(ConfigEditorTest, ProgramInfoBoxWaitsAndItsEscGoesOnToTheSaveDialog) {
  EditorRun run;
  folder.Write("Tidewell.cfg", ConfigBytes(kLines));
  run.keys.Type({kDown, kDown, kDown, kEnter});
  run.keys.Type(kEsc, 1000);  // typed while the box is open
  run.keys.Type(Char('n'));
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  ASSERT_EQ(run.keys.KeysTaken(), 6u);  // the box took no key

  const platform::ScreenBuffer& box = run.keys.AtLastWait();
  EXPECT_EQ(RowText(box, 10, 10, 54), "\xD6" + std::string(52, '\xC4') + "\xB7");
  EXPECT_EQ(RowText(box, 17, 10, 54), "\xD3" + std::string(52, '\xC4') + "\xBD");
  struct Line {
    int column, row;
    std::uint8_t attribute;
    std::string_view text;
  };
  for (const Line& line :
       {Line{11, 11, 0x7C, app::kInfoLine1}, Line{19, 13, 0x7A, app::kInfoLine2},
        Line{11, 15, 0x74, app::kInfoLine3}, Line{15, 16, 0x71, app::kInfoLine4}}) {
    const int length = static_cast<int>(line.text.size());
    EXPECT_EQ(RowText(box, line.row, line.column, length), line.text);
    EXPECT_TRUE(RunHasAttribute(box, line.row, line.column, length, line.attribute));
  }
  for (int row = 10; row <= 17; ++row) EXPECT_EQ(box.At(10, row).attribute, 0x70);

  // The Esc went to the menu: the box is gone and the dialog is open.
  const platform::ScreenBuffer& dialog = run.keys.AtKey(5);
  EXPECT_EQ(RowText(dialog, 11, 32, 22), " Save Changes ? (Y/n) ");
  EXPECT_EQ(RowText(dialog, 15, 10, 54), std::string(54, ' '));
  EXPECT_EQ(RowText(dialog, 10, 3, 13), " Program Info");
}

TEST_F(ConfigEditorTest, ReturnAfterTheProgramInfoBoxOpensItAgain) {
  EditorRun run;
  folder.Write("Tidewell.cfg", ConfigBytes(kLines));
  run.keys.Type({kDown, kDown, kDown, kEnter});
  run.keys.Type(kEnter, 1000);
  run.keys.Type(kEsc, 1000);
  run.keys.Type(Char('n'));
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  EXPECT_EQ(run.keys.KeysTaken(), 7u);
  EXPECT_EQ(RowText(run.keys.AtLastWait(), 11, 11, 8), app::kInfoLine1.substr(0, 8));
  EXPECT_EQ(SelectedRow(run.keys.AtKey(4)), 10);
  EXPECT_EQ(SelectedRow(run.keys.AtKey(5)), 10);
}

// A first start without a file leaves the default file, also when nothing is saved; a file
// whose name differs only in case is the configuration file and is neither replaced nor
// doubled.
TEST_F(ConfigEditorTest, DefaultFileOnlyWhenThereIsNoFileOfTheName) {
  const std::string defaults = ConfigBytes({"10", "13", "", "", "", "", "", "", "", ""});
  for (const char answer : {'n', 'y'}) {
    EditorRun run;
    run.keys.Type({kEsc, Char(answer)});
    EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
    EXPECT_EQ(folder.Read("Tidewell.cfg"), defaults);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tidewell.cfg"});
    std::filesystem::remove("Tidewell.cfg");
  }

  folder.Write("TIDEWELL.CFG", ConfigBytes(kLines));
  EditorRun run;
  run.keys.Type({kEnter, kSpace, kEnter, kEsc, Char('y')});
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  std::vector<std::string> changed = kLines;
  changed[0] = "11";
  EXPECT_EQ(folder.Read("TIDEWELL.CFG"), ConfigBytes(changed));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"TIDEWELL.CFG", "tide.log"}));
}

// Runs CONFIG as the unprivileged user, answering the save dialog; the exit code and the
// report come back.
runenv::CommandOutcome RunConfigAsUser() {
  const unprivileged::ChildOutcome outcome = unprivileged::RunAsUser([](std::string& report) {
    EditorRun run;
    run.keys.Type({kEsc, Char('y')});
    const runenv::CommandOutcome config = run.Config();
    report = config.report;
    return runenv::ExitNumber(config.exitCode);
  });
  return {static_cast<runenv::ExitCode>(outcome.exitCode), outcome.report};
}

// A file of the name that exists but does not open for reading and writing is not replaced by
// the defaults: the run ends with access denied and the file is left as it was.
TEST_F(ConfigEditorTest, AnUnusableFileIsNeverReplacedByTheDefaults) {
  SKIP_UNLESS_MODES_BIND();
  unprivileged::GiveToUser(folder.Path());
  const std::string bytes = ConfigBytes(kLines);
  struct Case {
    const char* name;
    mode_t mode;
  };
  for (const Case& c : {Case{"write-only", 0200}, Case{"read-only", 0400}}) {
    SCOPED_TRACE(c.name);
    folder.Write("Tidewell.cfg", bytes);
    unprivileged::GiveToUser("Tidewell.cfg");
    ASSERT_EQ(chmod("Tidewell.cfg", c.mode), 0);
    const runenv::CommandOutcome outcome = RunConfigAsUser();
    EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 5);
    EXPECT_EQ(outcome.report, "Runtime error 5: access denied (Tidewell.cfg)");
    chmod("Tidewell.cfg", 0600);
    EXPECT_EQ(folder.Read("Tidewell.cfg"), bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Tidewell.cfg"});
  }

  std::filesystem::remove("Tidewell.cfg");
  std::filesystem::create_directory("tidewell.CFG");
  const runenv::CommandOutcome outcome = RunConfigAsUser();
  EXPECT_EQ(runenv::ExitNumber(outcome.exitCode), 5);
  EXPECT_EQ(outcome.report, "Runtime error 5: access denied (tidewell.CFG)");
  EXPECT_TRUE(std::filesystem::is_directory("tidewell.CFG"));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"tidewell.CFG"});
}

}  // namespace
