#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_run.h"
#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"

namespace {

using testkit::Char;
using testkit::ConfigBytes;
using testkit::EditorRun;
using testkit::kBack;
using testkit::kDel;
using testkit::kDown;
using testkit::kEnter;
using testkit::kEsc;
using testkit::kHome;
using testkit::kIns;
using testkit::kSpace;
using testkit::kUp;
using testkit::RowText;
using testkit::RunHasAttribute;
using testkit::ScratchDirectory;

using platform::PcKey;
using platform::ScreenBuffer;

const std::vector<std::string> kLines{"10",       "13",          "NEWS.ANS",  "NEWS.ASC",
                                      "tide.log", "Harbour BBS", "Ann Sysop", "33600",
                                      "nine",     "ten"};

struct ConfigPagesTest : ::testing::Test {
  ConfigPagesTest() { folder.Write("Tidewell.cfg", ConfigBytes(kLines)); }

  // The file after the run, as lines without their CR LF.
  std::vector<std::string> SavedLines() const {
    std::vector<std::string> lines;
    const std::string bytes = folder.Read("Tidewell.cfg");
    // A file without CR LF (or with a stray byte at its end) still ends the loop.
    for (std::size_t start = 0; start < bytes.size();) {
      const std::size_t end = std::min(bytes.find("\r\n", start), bytes.size());
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  std::vector<std::string> With(int line, const std::string& value) const {
    std::vector<std::string> lines = kLines;
    lines[static_cast<std::size_t>(line - 1)] = value;
    return lines;
  }

  ScratchDirectory folder;
};

void ExpectPageFrame(const ScreenBuffer& screen) {
  EXPECT_EQ(RowText(screen, 13, 1, 69), "\xD5" + std::string(67, '\xCD') + "\xB8");
  EXPECT_EQ(RowText(screen, 17, 1, 69), "\xD4" + std::string(67, '\xCD') + "\xBE");
  for (int row = 13; row <= 17; ++row) {
    EXPECT_EQ(screen.At(1, row).attribute, 0x08) << row;
    EXPECT_EQ(screen.At(69, row).attribute, 0x08) << row;
  }
  for (int row = 14; row <= 16; ++row) {
    EXPECT_EQ(screen.At(1, row).character, 0xB3) << row;
    EXPECT_EQ(screen.At(69, row).character, 0xB3) << row;
  }
}

void ExpectPageAreaWiped(const ScreenBuffer& screen) {
  for (int row = 13; row <= 18; ++row) EXPECT_EQ(RowText(screen, row, 1, 71), std::string(71, ' '));
}

// The label rows of a text page: label in cyan (light cyan when selected), value in yellow.
void ExpectTextPage(const ScreenBuffer& screen, const std::vector<std::string>& labels,
                    const std::vector<std::string>& values, int selectedRow) {
  ExpectPageFrame(screen);
  for (int i = 0; i < 3; ++i) {
    const int row = 14 + i;
    const std::string& value = values[static_cast<std::size_t>(i)];
    EXPECT_EQ(RowText(screen, row, 2, 16), labels[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(RunHasAttribute(screen, row, 2, 16, row == selectedRow ? 0x0B : 0x03)) << row;
    EXPECT_EQ(RowText(screen, row, 18, static_cast<int>(value.size())), value);
    EXPECT_TRUE(RunHasAttribute(screen, row, 18, static_cast<int>(value.size()), 0x0E)) << row;
  }
}

const std::vector<std::string> kSiteLabels{
    " BBS-Name     : ", " Sysop-Name   : ", " Max. Speed   : "};
const std::vector<std::string> kFileLabels{
    " ANSI-Output  : ", " ASCII-Output : ", " LogFile      : "};

TEST_F(ConfigPagesTest, SiteInfoPageShowsItsFieldsAndUpFromTheFirstSelectsTheLast) {
  EditorRun run;
  run.keys.Type({kDown, kDown, kEnter});  // keys 0-2: the menu opens Site Info
  run.keys.Type({kUp, kEsc});             // keys 3-4
  run.keys.Type({kEsc, Char('n')});       // keys 5-6
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);

  const std::vector<std::string> values{"Harbour BBS", "Ann Sysop", "33600"};
  ExpectTextPage(run.keys.AtKey(3), kSiteLabels, values, 14);
  ExpectTextPage(run.keys.AtKey(4), kSiteLabels, values, 16);

  // Esc left the page, wiped its area and kept the menu on Site Info.
  const ScreenBuffer& menu = run.keys.AtKey(5);
  ExpectPageAreaWiped(menu);
  EXPECT_TRUE(RunHasAttribute(menu, 9, 3, 10, 0x0B));
  EXPECT_EQ(RowText(menu, 12, 1, 32), "\xD4" + std::string(30, '\xCD') + "\xBE");
}

// A value's control bytes (a bell, a backspace, an escape sequence) take a cell each as glyphs on
// the page, in the page's colour: nothing rings, nothing moves back, nothing is cleared.
TEST_F(ConfigPagesTest, ControlBytesInAValueShowAsGlyphs) {
  const std::string name = "Bay\a\b\x1b[2JX";
  folder.Write("Tidewell.cfg", ConfigBytes(With(6, name)));
  EditorRun run;
  run.keys.Type({kDown, kDown, kEnter});   // keys 0-2: Site Info
  run.keys.Type({kEsc, kEsc, Char('n')});  // keys 3-5
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  ExpectTextPage(run.keys.AtKey(3), kSiteLabels, {name, "Ann Sysop", "33600"}, 14);
  EXPECT_EQ(run.display.Bells(), 0);
}

// Return on Sysop-Name opens a 20-cell field at column 18 of row 15 in red on light grey; Esc
// there keeps the page and the old value; the next Esc leaves the page but not the menu.
TEST_F(ConfigPagesTest, SysopNameFieldAndEscInsideIt) {
  EditorRun run;
  run.keys.Type({kDown, kDown, kEnter});  // keys 0-2
  run.keys.Type({kDown, kEnter});         // keys 3-4: Sysop-Name, edit it
  run.keys.TypeText("XYZ").Type(kEsc);    // keys 5-8: typed, then given up
  run.keys.Type(Char('x'));               // key 9: no meaning, the page redraws
  run.keys.Type(kEsc);                    // key 10: leaves the page
  run.keys.Type({kEsc, Char('y')});       // keys 11-12: save dialog, saved
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);

  const ScreenBuffer& field = run.keys.AtKey(5);
  EXPECT_EQ(RowText(field, 15, 18, 20), "Ann Sysop" + std::string(11, '\xB0'));
  EXPECT_TRUE(RunHasAttribute(field, 15, 18, 9, 0x74));
  EXPECT_TRUE(RunHasAttribute(field, 15, 27, 11, 0x70));
  EXPECT_EQ(field.At(38, 15).attribute, 0x08);  // the field ends after 20 cells
  EXPECT_EQ(field.cursorColumn, 27);
  EXPECT_EQ(field.cursorRow, 15);

  // After Esc in the field the page is still there and shows the value as it was.
  ExpectTextPage(run.keys.AtKey(10), kSiteLabels, {"Harbour BBS", "Ann Sysop", "33600"}, 15);

  const ScreenBuffer& menu = run.keys.AtKey(11);
  ExpectPageAreaWiped(menu);
  EXPECT_TRUE(RunHasAttribute(menu, 9, 3, 10, 0x0B));
  EXPECT_EQ(run.keys.KeysTaken(), 13u);
  EXPECT_EQ(SavedLines(), kLines);
}

TEST_F(ConfigPagesTest, EditedBoardNameIsSavedCutToThirtyAndFilteredAsFreeText) {
  EditorRun run;
  run.keys.Type({kDown, kDown, kEnter, kEnter});  // Site Info, edit BBS-Name
  run.keys.TypeText(" II}")
      .TypeText(std::string(20, '!'))
      .Type(kEnter);  // "}" is refused with the bell
  run.keys.Type({kEsc, kEsc, Char('y')});
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  EXPECT_EQ(SavedLines(), With(6, "Harbour BBS II" + std::string(16, '!')));
  EXPECT_EQ(run.display.Bells(), 1);
}

// Insert mode switched on in one field is still on in the next one.
TEST_F(ConfigPagesTest, InsertModeCarriesOverToTheNextField) {
  EditorRun run;
  run.keys.Type({kDown, kDown, kEnter, kEnter});  // edit BBS-Name
  run.keys.Type(kIns);
  run.keys.Type(kEnter);
  run.keys.Type({kDown, kEnter});  // edit Sysop-Name
  run.keys.Type(kHome);
  run.keys.Type({Char('X'), kEnter});
  run.keys.Type({kEsc, kEsc, Char('y')});
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  EXPECT_EQ(SavedLines(), With(7, "XAnn Sysop"));
}

TEST_F(ConfigPagesTest, FileNamesPageWrapsAndEditsTheAsciiOutput) {
  EditorRun run;
  run.keys.Type({kDown, kEnter});        // keys 0-1: FileNames
  run.keys.Type({kDown, kDown, kDown});  // keys 2-4: back round to ANSI-Output
  run.keys.Type({kDown, kEnter});        // keys 5-6: edit ASCII-Output
  run.keys.Type(kDel);                   // key 7: Del does nothing at the end
  run.keys.Type({kBack, kBack, kBack}).TypeText("TXT").Type(kEnter);
  run.keys.Type({kEsc, kEsc, Char('y')});
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);

  ExpectTextPage(run.keys.AtKey(2), kFileLabels, {"NEWS.ANS", "NEWS.ASC", "tide.log"}, 14);
  ExpectTextPage(run.keys.AtKey(4), kFileLabels, {"NEWS.ANS", "NEWS.ASC", "tide.log"}, 16);
  ExpectTextPage(run.keys.AtKey(5), kFileLabels, {"NEWS.ANS", "NEWS.ASC", "tide.log"}, 14);
  const ScreenBuffer& field = run.keys.AtKey(7);
  EXPECT_EQ(RowText(field, 15, 18, 30), "NEWS.ASC" + std::string(22, '\xB0'));
  EXPECT_TRUE(RunHasAttribute(field, 15, 18, 8, 0x74));
  EXPECT_EQ(SavedLines(), With(4, "NEWS.TXT"));
}

TEST_F(ConfigPagesTest, ColorsPageLayout) {
  struct Case {
    const char* textColor;
    std::uint8_t textAttribute;
  };
  // Letters read as 0 (black on black); 20 shows as its low four bits, blinking.
  for (const Case& c : {Case{"10", 0x0A}, Case{"abc", 0x00}, Case{"20", 0x84}}) {
    SCOPED_TRACE(c.textColor);
    folder.Write("Tidewell.cfg", ConfigBytes(With(1, c.textColor)));
    EditorRun run;
    run.keys.Type({kEnter, kDown, kEnter, kEsc, Char('n')});
    EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);

    const ScreenBuffer& page = run.keys.AtKey(1);
    ExpectPageFrame(page);
    const std::string help = " Space = Change Color     Return = Ready   Up/Down = Change Sample";
    EXPECT_EQ(RowText(page, 14, 2, 66), help);
    EXPECT_TRUE(RunHasAttribute(page, 14, 2, 66, 0x07));
    EXPECT_EQ(RowText(page, 15, 2, 52), " Text Color Sample     <<->>      Text Color Sample ");
    EXPECT_TRUE(RunHasAttribute(page, 15, 2, 23, c.textAttribute));
    EXPECT_TRUE(RunHasAttribute(page, 15, 25, 5, 0x0F));
    EXPECT_TRUE(RunHasAttribute(page, 15, 30, 23, c.textAttribute));
    EXPECT_EQ(RowText(page, 16, 2, 54), " Subject Color Sample             Subject Color Sample");
    EXPECT_TRUE(RunHasAttribute(page, 16, 2, 23, 0x0D));
    EXPECT_TRUE(RunHasAttribute(page, 16, 25, 8, 0x0F));

    // Down moves the marker to the subject sample.
    const ScreenBuffer& down = run.keys.AtKey(2);
    EXPECT_EQ(RowText(down, 15, 25, 8), std::string(8, ' '));
    EXPECT_EQ(RowText(down, 16, 25, 5), "<<->>");

    // Return left the page: its area is wiped and the menu stays.
    ExpectPageAreaWiped(run.keys.AtKey(3));
    EXPECT_TRUE(RunHasAttribute(run.keys.AtKey(3), 7, 3, 7, 0x0B));
  }
}

TEST_F(ConfigPagesTest, ColorChooserStepsAndWritesBothColorsBack) {
  struct Case {
    const char* name;
    std::string text, subject;
    std::vector<PcKey> keys;  // on the page, before the Return that leaves it
    std::string savedText, savedSubject;
  };
  const PcKey space{' ', 0};
  const Case cases[] = {
      {"unchanged", "10", "13", {}, "10", "13"},
      {"Space on 15 gives 1", "15", "13", {space}, "1", "13"},
      {"Down then Space changes the subject", "10", "13", {kDown, space}, "10", "14"},
      {"Up wraps to the subject", "10", "13", {kUp, space}, "10", "14"},
      {"capital P moves down", "10", "13", {{'P', 0}, space}, "10", "14"},
      {"letters are stored as 0", "abc", "13", {}, "0", "13"},
      {"letters stepped once give 1", "abc", "13", {space}, "1", "13"},
      {"a leading zero is dropped", "07", "13", {}, "7", "13"},
      {"leading blanks are skipped", "  9", "13", {}, "9", "13"},
      {"a negative value stays", "-3", "13", {}, "-3", "13"},
      {"a negative value steps to 15", "-3", "13", {space}, "15", "13"},
      {"above 15 steps to 1", "20", "13", {space}, "1", "13"},
      {"Esc does not leave the page", "10", "13", {{27, 0}, space}, "11", "13"},
      {"both stepped", "10", "13", {space, kDown, space, space}, "11", "15"},
      {"fifteen steps come round", "4", "13", std::vector<PcKey>(15, space), "4", "13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = kLines;
    lines[0] = c.text;
    lines[1] = c.subject;
    folder.Write("Tidewell.cfg", ConfigBytes(lines));
    EditorRun run;
    run.keys.Type(kEnter);
    for (const PcKey& key : c.keys) run.keys.Type(key);
    run.keys.Type({kEnter, kEsc, Char('y')});
    EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
    lines[0] = c.savedText;
    lines[1] = c.savedSubject;
    EXPECT_EQ(SavedLines(), lines);
  }
}

// The page always starts on the text sample, also after leaving it on the subject.
TEST_F(ConfigPagesTest, ColorsPageStartsOnTheTextSampleEveryTime) {
  EditorRun run;
  run.keys.Type({kEnter, kDown, kEnter});   // keys 0-2: leave with the subject selected
  run.keys.Type({kEnter, kSpace, kEnter});  // keys 3-5: open again, step the text colour
  run.keys.Type({kEsc, Char('y')});
  EXPECT_EQ(runenv::ExitNumber(run.Config().exitCode), 0);
  EXPECT_EQ(RowText(run.keys.AtKey(4), 15, 25, 5), "<<->>");
  EXPECT_EQ(RowText(run.keys.AtKey(4), 16, 25, 8), std::string(8, ' '));
  EXPECT_EQ(SavedLines(), With(1, "11"));
}

}  // namespace
