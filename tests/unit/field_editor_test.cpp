#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "platform/pc_scan_codes.h"
#include "platform/text_console.h"
#include "test_machine.h"
#include "ui/key_wait.h"
#include "ui/windows.h"

namespace {

using platform::PcKey;
namespace scan = platform::scan_codes;

constexpr PcKey kEnter{13, 0};
constexpr PcKey kEsc{27, 0};
constexpr PcKey kTab{9, 0};
constexpr PcKey kBack{8, 0};
constexpr PcKey kUp{0, scan::kUp};
constexpr PcKey kDown{0, scan::kDown};
constexpr PcKey kLeft{0, scan::kLeft};
constexpr PcKey kRight{0, scan::kRight};
constexpr PcKey kHome{0, scan::kHome};
constexpr PcKey kEnd{0, scan::kEnd};
constexpr PcKey kIns{0, scan::kInsert};
constexpr PcKey kDel{0, scan::kDelete};
constexpr PcKey kF3{0, scan::kF3};
constexpr PcKey kPgDn{0, scan::kPageDown};

PcKey Ch(char ch) {
  return {static_cast<std::uint8_t>(ch), 0};
}
std::vector<PcKey> Repeat(PcKey key, int times) {
  return std::vector<PcKey>(static_cast<std::size_t>(times), key);
}
std::vector<PcKey> Join(std::initializer_list<std::vector<PcKey>> parts) {
  std::vector<PcKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

const std::string kForty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
std::string Fill(int count) {
  return std::string(static_cast<std::size_t>(count), '\xB0');
}

constexpr int kX = 10;
constexpr int kY = 5;

struct EditCase {
  const char* name;
  std::string text;
  int width;
  int maxLength;
  std::uint8_t fieldClass;
  std::uint8_t mode;
  bool insert;
  std::vector<PcKey> keys;
  // Afterwards:
  std::string text_;
  std::string shown;  // the field's cells
  int cursorCell;     // the cursor's offset from the field's first cell
  std::uint8_t mode_;
  bool insert_;
  int bells = 0;
};

class EditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTable, KeysGiveTextCursorViewAndMode) {
  const EditCase& c = GetParam();
  TestMachine test;
  ui::WindowsInit();
  ui::FieldEditorInit();
  for (const PcKey& key : c.keys) test.keys.Type(key);

  util::CountedString text(c.text);
  std::uint8_t mode = c.mode;
  bool insert = c.insert;
  ui::EditField(kX, kY, c.width, c.maxLength, text, c.fieldClass, mode, insert, 0x74);

  EXPECT_EQ(text.Str(), c.text_);
  EXPECT_EQ(test.RowText(kY, kX, c.width), c.shown);
  EXPECT_EQ(test.Screen().cursorColumn - kX, c.cursorCell);
  EXPECT_EQ(test.Screen().cursorRow, kY);
  EXPECT_EQ(int{mode}, int{c.mode_});
  EXPECT_EQ(insert, c.insert_);
  EXPECT_EQ(test.display.Bells(), c.bells);
  EXPECT_EQ(test.keys.KeysLeft(), 0u);
  const PcKey last = c.keys.back();
  EXPECT_EQ(ui::LastKey(), last.character != 0 ? last.character : last.scan);
}

const std::string kThirty = kForty.substr(0, 30);

INSTANTIATE_TEST_SUITE_P(
    FieldEditor, EditTable,
    ::testing::Values(
        EditCase{"ShortTextStartsAfterItself",
                 kForty.substr(0, 20),
                 30,
                 30,
                 1,
                 0,
                 false,
                 {kEnter},
                 kForty.substr(0, 20),
                 kForty.substr(0, 20) + Fill(10),
                 20,
                 0,
                 false},
        EditCase{"LongTextStartsOnItsFirstPosition",
                 kForty,
                 30,
                 50,
                 1,
                 0,
                 false,
                 {kEnter},
                 kForty,
                 kThirty,
                 0,
                 0,
                 false},
        EditCase{"InsertPushesTheRestRight",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 true,
                 {kHome, Ch('X'), kEnter},
                 "Xabc",
                 "Xabc" + Fill(6),
                 1,
                 0,
                 true},
        EditCase{"OverwriteReplaces",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kHome, Ch('X'), kEnter},
                 "Xbc",
                 "Xbc" + Fill(7),
                 1,
                 0,
                 false},
        EditCase{"TypingAtTheEndAppendsInEitherMode",
                 "ab",
                 10,
                 10,
                 1,
                 2,
                 false,
                 {Ch('c'), kEnter},
                 "abc",
                 "abc" + Fill(7),
                 3,
                 3,
                 false},
        EditCase{"FullFieldIgnoresInsertSilently",
                 kThirty,
                 30,
                 30,
                 1,
                 0,
                 true,
                 {kLeft, Ch('z'), kEnter},
                 kThirty,
                 kThirty,
                 29,
                 0,
                 true},
        EditCase{"FullFieldOverwritesTheLastAndStays",
                 kThirty,
                 30,
                 30,
                 1,
                 0,
                 false,
                 {kLeft, Ch('z'), Ch('y'), kEnter},
                 kForty.substr(0, 29) + "y",
                 kForty.substr(0, 29) + "y",
                 29,
                 0,
                 false},
        EditCase{"EscKeepsTheTextModeZeroStays",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {Ch('d'), kEsc},
                 "abc",
                 "abcd" + Fill(6),
                 4,
                 0,
                 false},
        EditCase{"EscInModeOneGivesFour",
                 "abc",
                 10,
                 10,
                 1,
                 1,
                 false,
                 {Ch('d'), kEsc},
                 "abc",
                 "abcd" + Fill(6),
                 4,
                 4,
                 false},
        EditCase{"EnterInModeOneGivesThree",
                 "abc",
                 10,
                 10,
                 1,
                 1,
                 false,
                 {kEnter},
                 "abc",
                 "abc" + Fill(7),
                 3,
                 3,
                 false},
        EditCase{"EnterInOtherModesGivesThree",
                 "abc",
                 10,
                 10,
                 1,
                 7,
                 false,
                 {kEnter},
                 "abc",
                 "abc" + Fill(7),
                 3,
                 3,
                 false},
        EditCase{"TabStoresAndGivesSixFromModeZero",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {Ch('d'), kTab},
                 "abcd",
                 "abcd" + Fill(6),
                 4,
                 6,
                 false},
        EditCase{"TabGivesSixFromModeOne",
                 "abc",
                 10,
                 10,
                 1,
                 1,
                 false,
                 {kTab},
                 "abc",
                 "abc" + Fill(7),
                 3,
                 6,
                 false},
        EditCase{"UpAndDownDoNothingInModeZero",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kUp, kDown, Ch('d'), kEnter},
                 "abcd",
                 "abcd" + Fill(6),
                 4,
                 0,
                 false},
        EditCase{"UpStoresAndGivesFive",
                 "abc",
                 10,
                 10,
                 1,
                 6,
                 false,
                 {Ch('d'), kUp},
                 "abcd",
                 "abcd" + Fill(6),
                 4,
                 5,
                 false},
        EditCase{"DownStoresAndGivesSixInModeOne",
                 "abc",
                 10,
                 10,
                 1,
                 1,
                 false,
                 {Ch('d'), kDown},
                 "abcd",
                 "abcd" + Fill(6),
                 4,
                 6,
                 false},
        EditCase{"ModeOneIgnoresTheCursorKeys",
                 "abc",
                 10,
                 10,
                 1,
                 1,
                 false,
                 {kHome, kLeft, kBack, kDel, kIns, kEnd, Ch('d'), kEnter},
                 "abcd",
                 "abcd" + Fill(6),
                 4,
                 3,
                 false},
        EditCase{"OtherExtendedKeysDoNothing",
                 "abc",
                 10,
                 10,
                 1,
                 2,
                 false,
                 {kPgDn, kEnter},
                 "abc",
                 "abc" + Fill(7),
                 3,
                 3,
                 false},
        EditCase{"InsToggles",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kIns, kHome, Ch('X'), kEnter},
                 "Xabc",
                 "Xabc" + Fill(6),
                 1,
                 0,
                 true},
        EditCase{"F3RestoresInModeZero",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {Ch('x'), kBack, kBack, kF3, kEnter},
                 "abc",
                 "abc" + Fill(7),
                 0,
                 0,
                 false},
        EditCase{"F3RestoresInModeOne",
                 "abc",
                 10,
                 10,
                 1,
                 1,
                 false,
                 {Ch('x'), kF3, kEnter},
                 "abc",
                 "abc" + Fill(7),
                 0,
                 3,
                 false},
        EditCase{"F3RestoresInOtherModes",
                 "abc",
                 10,
                 10,
                 1,
                 9,
                 false,
                 {kHome, kDel, Ch('Q'), kF3, kEnter},
                 "abc",
                 "abc" + Fill(7),
                 0,
                 3,
                 false},
        EditCase{"ClassThreeTakesDigitsOnly",
                 "",
                 10,
                 10,
                 3,
                 0,
                 false,
                 {Ch('5'), Ch('a'), kEnter},
                 "5",
                 "5" + Fill(9),
                 1,
                 0,
                 false,
                 1},
        EditCase{"ClassTwoTakesLettersAsTyped",
                 "",
                 10,
                 10,
                 2,
                 0,
                 false,
                 {Ch('a'), Ch('B'), Ch('1'), kEnter},
                 "aB",
                 "aB" + Fill(8),
                 2,
                 0,
                 false,
                 1},
        EditCase{"ClassOneRefusesBraceTakesControlCodes",
                 "",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {Ch('}'), Ch('`'), Ch('\x01'), Ch('\xE1'), kEnter},
                 "\x01\xE1",
                 "\x01\xE1" + Fill(8),
                 2,
                 0,
                 false,
                 2},
        EditCase{"ClassFourTakesSmallE",
                 "",
                 10,
                 10,
                 4,
                 0,
                 false,
                 {Ch('1'), Ch('e'), Ch('x'), Ch('.'), kEnter},
                 "1e.",
                 "1e." + Fill(7),
                 3,
                 0,
                 false,
                 1},
        EditCase{"ClassZeroTakesNothing",
                 "",
                 10,
                 10,
                 0,
                 0,
                 false,
                 {Ch('a'), Ch('1'), kEnter},
                 "",
                 Fill(10),
                 0,
                 0,
                 false,
                 2},
        EditCase{"EndOnALongTextShowsItsEnd",
                 kForty,
                 30,
                 50,
                 1,
                 0,
                 false,
                 {kEnd, kEnter},
                 kForty,
                 kForty.substr(11) + Fill(1),
                 29,
                 0,
                 false},
        EditCase{"EndOnAFullTextStopsOnItsLastCharacter",
                 kThirty,
                 30,
                 30,
                 1,
                 0,
                 false,
                 {kHome, kEnd, kEnter},
                 kThirty,
                 kThirty,
                 29,
                 0,
                 false},
        EditCase{"EndBringsAShortTextBackIntoView", kForty.substr(0, 20), 10, 20, 1, 0, false,
                 Join({Repeat(kRight, 15), Repeat(kLeft, 9), Repeat(kDel, 14), {kEnd, kEnter}}),
                 kForty.substr(0, 6), kForty.substr(0, 6) + Fill(4), 6, 0, false},
        EditCase{"RightScrollsFromTheLastCell", kForty, 30, 50, 1, 0, false,
                 Join({Repeat(kRight, 30), {kEnter}}), kForty, kForty.substr(1, 30), 29, 0, false},
        EditCase{"RightStopsAfterTheText",
                 "ab",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kHome, kRight, kRight, kRight, kEnter},
                 "ab",
                 "ab" + Fill(8),
                 2,
                 0,
                 false},
        EditCase{"LeftScrollsBackFromTheFirstShownCell", kForty, 30, 50, 1, 0, false,
                 Join({{kEnd}, Repeat(kLeft, 30), {kEnter}}), kForty, kForty.substr(10, 30), 0, 0,
                 false},
        EditCase{"BackspaceOnTheFirstShownCellScrolls", kForty, 30, 50, 1, 0, false,
                 Join({{kEnd}, Repeat(kLeft, 29), {kBack, kEnter}}),
                 kForty.substr(0, 10) + kForty.substr(11), kForty.substr(11) + Fill(1), 0, 0,
                 false},
        EditCase{"BackspaceRemovesBeforeTheCursor",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kBack, kEnter},
                 "ab",
                 "ab" + Fill(8),
                 2,
                 0,
                 false},
        EditCase{"BackspaceAtTheStartDoesNothing",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kHome, kBack, kEnter},
                 "abc",
                 "abc" + Fill(7),
                 0,
                 0,
                 false},
        EditCase{"DeleteRemovesUnderTheCursor",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kHome, kRight, kDel, kEnter},
                 "ac",
                 "ac" + Fill(8),
                 1,
                 0,
                 false},
        EditCase{"DeleteAfterTheTextDoesNothing",
                 "abc",
                 10,
                 10,
                 1,
                 0,
                 false,
                 {kDel, kEnter},
                 "abc",
                 "abc" + Fill(7),
                 3,
                 0,
                 false},
        // A text that exactly fills a field with room to grow: the cursor sits on the cell
        // after the field, and the view follows as typing lengthens the text.
        EditCase{"TypingAfterAFullViewScrollsIt",
                 kForty.substr(0, 10),
                 10,
                 20,
                 1,
                 0,
                 false,
                 {Ch('x'), Ch('y'), kEnter},
                 kForty.substr(0, 10) + "xy",
                 kForty.substr(2, 8) + "xy",
                 10,
                 0,
                 false}),
    CaseName<EditCase>);

struct FieldEditorTest : ::testing::Test {
  FieldEditorTest() {
    ui::WindowsInit();
    ui::FieldEditorInit();
    platform::console::ConsoleInit();
  }
  TestMachine test;
};

TEST_F(FieldEditorTest, ColorsWhileEditingAndAfterwards) {
  std::vector<platform::ScreenBuffer> seen;
  ui::EditorSettings().idleHook = [&] { seen.push_back(test.Screen()); };
  test.keys.Type(kIns, 10);
  test.keys.Type(kEnter, 10);
  platform::console::SetTextAttribute(0x1E);
  util::CountedString text("ab\xB0");
  std::uint8_t mode = 0;
  bool insert = false;
  ui::EditField(kX, kY, 5, 5, text, 1, mode, insert, 0xF4);

  ASSERT_FALSE(seen.empty());
  const platform::ScreenBuffer& editing = seen.front();
  EXPECT_EQ(editing.At(kX, kY), (platform::Cell{'a', 0xF4}));
  // A typed B0h looks like the fill: black on the field's background, blink off.
  EXPECT_EQ(editing.At(kX + 2, kY), (platform::Cell{0xB0, 0x70}));
  EXPECT_EQ(editing.At(kX + 4, kY), (platform::Cell{0xB0, 0x70}));
  EXPECT_EQ(editing.cursorShape, platform::CursorShape::kUnderline);
  EXPECT_EQ(seen.back().cursorShape, platform::CursorShape::kBlock);

  // Afterwards the field shows in the surrounding colours.
  EXPECT_EQ(test.Screen().At(kX, kY), (platform::Cell{'a', 0x1E}));
  EXPECT_EQ(test.Screen().At(kX + 4, kY), (platform::Cell{0xB0, 0x10}));
  EXPECT_EQ(platform::console::TextAttribute(), 0x1E);
  EXPECT_EQ(test.Screen().At(kX + 5, kY), (platform::Cell{}));  // nothing past the field
}

TEST_F(FieldEditorTest, ControlCharactersShowAsGlyphsAndLineBreakingOnesRing) {
  // LF and byte 26 would break the configuration file's lines: refused with the bell.
  for (const char ch : {'\x07', '\x0A', '\x0C', '\x1A', 'z'}) test.keys.Type(Ch(ch));
  test.keys.Type(kEnter);
  util::CountedString text;
  std::uint8_t mode = 0;
  bool insert = true;
  ui::EditField(kX, kY, 6, 6, text, 1, mode, insert, 0x74);
  EXPECT_EQ(text.Str(), "\x07\x0Cz");
  EXPECT_EQ(test.RowText(kY, kX, 6), "\x07\x0Cz" + Fill(3));
  EXPECT_EQ(test.RowText(kY + 1, kX, 6), std::string(6, ' '));
  EXPECT_EQ(test.Screen().cursorRow, kY);
  EXPECT_EQ(test.display.Bells(), 2);
}

TEST_F(FieldEditorTest, ModeAndInsertCarryOverThroughTheSharedVariables) {
  util::CountedString first("one");
  util::CountedString second("two");
  test.keys.Type(kIns);
  test.keys.Type(kTab);
  test.keys.Type(kHome);
  test.keys.Type(Ch('X'));
  test.keys.Type(kUp);
  ui::EditField(kX, kY, 10, 10, first, 1, ui::EditMode(), ui::InsertFlag(), 0x74);
  EXPECT_EQ(ui::EditMode(), 6);
  EXPECT_EQ(ui::LastKey(), 9);
  EXPECT_TRUE(ui::InsertFlag());
  // Up now ends the next field, and insert mode is still on.
  ui::EditField(kX, kY + 1, 10, 10, second, 1, ui::EditMode(), ui::InsertFlag(), 0x74);
  EXPECT_EQ(second.Str(), "Xtwo");
  EXPECT_EQ(ui::EditMode(), 5);
  EXPECT_EQ(ui::LastKey(), scan::kUp);
}

TEST_F(FieldEditorTest, ReadUiKeyReportsExtendedKeys) {
  test.keys.Type(kLeft);
  test.keys.Type(Ch('a'));
  std::uint8_t key = 0;
  EXPECT_TRUE(ui::ReadUiKey(key));
  EXPECT_EQ(key, scan::kLeft);
  EXPECT_FALSE(ui::ReadUiKey(key));
  EXPECT_EQ(key, 'a');
}

}  // namespace
