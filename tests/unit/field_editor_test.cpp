/*
 * Runs the field editor on a simulated PC: keys are queued first, the editor works through them
 * until one ends the edit, and the test then compares the text, the screen cells, the cursor and
 * the editor's own state. A table holds the bulk of the cases; one parameterised test plays each
 * row on a fresh machine. Separate tests cover colours during an edit, control characters, state
 * carried from one field to the next, and key reading. The whole edit happens inside one call, so
 * the keys must be typed, and mode and insert set, before it starts.
 */
#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"
#include "platform/pc/surface.h"
#include "test_machine.h"
#include "ui/user_interface.h"

namespace {

using testkit::CaseName;
using testkit::Char;
using testkit::kBack;
using testkit::kDel;
using testkit::kDown;
using testkit::kEnd;
using testkit::kEnter;
using testkit::kEsc;
using testkit::kF3;
using testkit::kHome;
using testkit::kIns;
using testkit::kLeft;
using testkit::kPgDn;
using testkit::kRight;
using testkit::kTab;
using testkit::kUp;
using testkit::TestMachine;

using platform::PcKey;
namespace scan = platform::scan_codes;

// The count must not be negative: the cast would turn -1 into a huge size and the vector's
// constructor would throw. Zero gives an empty list, which adds nothing when joined.
std::vector<PcKey> Repeat(PcKey key, int times) {
  return std::vector<PcKey>(static_cast<std::size_t>(times), key);
}
// Flattens its parts in the order given, so a row can mix runs with single keys in braces.
// Join({{kEnd}, Repeat(kLeft, 30), {kEnter}}) gives 1 + 30 + 1 = 32 keys.
std::vector<PcKey> Join(std::initializer_list<std::vector<PcKey>> parts) {
  std::vector<PcKey> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// 26 capitals and the 14 letters a to n make 40 characters, no two alike, so a view that is off by
// even one position differs from the expected one. Position 11 is 'L', and substr(11) is the last
// 29 characters.
const std::string kForty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
// B0h is the byte an editing field shows in cells that hold no text. A row's expected view ends
// with it: 20 characters in a field of 30 cells are followed by Fill(10).
std::string Fill(int count) {
  return std::string(static_cast<std::size_t>(count), '\xB0');
}

// Neither coordinate is zero, so an editor that drew from the screen's corner, or reported the
// cursor relative to the field, would fail the checks. A cursor cell of 20 means screen column 30.
constexpr int kX = 10;
constexpr int kY = 5;

// A field edited with keys, and what it holds and shows afterwards. Left out of a row: the free
// text class, plain mode and overwrite, before and after, no bell, and Enter's ending.
struct EditCase {
  // The test body never reads this. It serves the generator named at the end of the table, and
  // gtest accepts only unique test names made of letters, digits and underscores.
  const char* name;
  std::string text;
  // Cells on the screen, which bounds the view but not the text. A text no longer than this starts
  // with the cursor after its last character; a longer one starts at position 0, so that its
  // beginning shows.
  int width;
  // The most characters the text may hold. When it exceeds the width the field scrolls: 40
  // characters with width 30 and a limit of 50 show 30 at a time. When the text has reached this
  // limit, End stops on the last character instead of after it.
  int maxLength;
  // Designated initialisers must follow the order of declaration, so moving a member breaks the
  // rows that set it. A member with a default may be left out of a row.
  ui::FieldClass fieldClass = ui::FieldClass::kFreeText;
  // Plain mode moves within the text but ignores Up and Down. Without cursor keys, Home, Left,
  // Backspace, Del, Ins and End are ignored, yet Down still leaves the field. Full mode takes both
  // groups.
  ui::EditingMode mode = ui::EditingMode::kPlain;
  // In a field already at its maximum length an inserted character is dropped without a bell,
  // while overwriting still works on the last position: 'z' then 'y' typed there leave "y",
  // because the cursor can't move on.
  bool insert = false;
  // Must not be empty, since the test takes the last element, and that last key must be the one
  // that ends the edit. A key placed after it would stay in the queue and fail the row. Up ends an
  // edit in full mode but not in plain mode, so the mode decides whether a list is complete.
  std::vector<PcKey> keys;
  // After Esc this equals the starting text, whatever was typed before; Enter, Tab, Up and Down
  // store the edited text when they end the field.
  std::string textAfter;
  // Exactly as many characters as the field is wide, fill included. Traced for End on 40
  // characters in 30 cells: the cursor goes to position 40 and must sit in the last cell, 29, so
  // the view starts at 40 - 29 = 11 and shows 29 characters and one fill.
  std::string shown;  // the field's cells afterwards
  // Can equal the width. Ten characters in ten cells with a limit of 20 put the cursor at cell 10,
  // just past the field; typing "xy" makes the text 12 long, moves the view's start to 2 and
  // leaves the cursor at cell 10.
  int cursorCell;     // the cursor's offset from the field's first cell afterwards
  // Leaving a field that began without cursor keys gives full mode, by Esc as well as by Enter, so
  // those rows have to set this. Tab does the same from plain mode, while Enter and Esc keep plain
  // mode as it was.
  ui::EditingMode modeAfter = ui::EditingMode::kPlain;
  // Insert outlives the edit. A row that starts with insert on must therefore set this too, or the
  // default of false makes it fail.
  bool insertAfter = false;
  // One for each character the field's class refuses. Cursor keys that can't move and characters
  // that find no room stay silent, so a row expecting 0 also checks for unwanted bells.
  int bells = 0;
  ui::FieldEnd ended = ui::FieldEnd::kAccepted;
};

// Holds no machine of its own: the test body builds one, so a row can't inherit mode, insert or
// leftover keys from the row before.
class EditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTable, KeysGiveTextCursorViewAndMode) {
  const EditCase& c = GetParam();
  // Declared before the user interface, which is built on its machine. Locals are destroyed in
  // reverse order, so the machine outlives its user.
  TestMachine test;
  ui::UserInterface ui{test.machine};
  // The editor reads keys in the same thread and returns only at an ending key, so the complete
  // list has to be waiting before the call.
  for (const PcKey& key : c.keys) test.keys.Type(key);

  // Edited in place: it is both the starting text and the place where the result is found.
  util::CountedString text(c.text);
  // Mode and insert belong to the editor, not to the field passed to it, so a row sets both before
  // the call and reads both back after it.
  ui.editor.SetMode(c.mode);
  ui.editor.SetInsert(c.insert);
  // The colour has no bearing on a row, since only characters are compared here; the colour test
  // has its own field.
  const ui::FieldEnd ended =
      ui.editor.EditField({kX, kY, c.width, c.maxLength, c.fieldClass, 0x74}, text);

  EXPECT_EQ(text.View(), c.textAfter);
  // Reads the field's own cells and no others, so stray output beside the field would go unnoticed
  // here.
  EXPECT_EQ(test.RowText(kY, kX, c.width), c.shown);
  EXPECT_EQ(test.Screen().cursorColumn - kX, c.cursorCell);
  EXPECT_EQ(test.Screen().cursorRow, kY);
  EXPECT_EQ(ui.editor.Mode(), c.modeAfter);
  EXPECT_EQ(ended, c.ended);
  EXPECT_EQ(ui.editor.Insert(), c.insertAfter);
  EXPECT_EQ(test.display.Bells(), c.bells);
  // An edit that ended too early, for instance at an Up that plain mode should ignore, leaves keys
  // behind and is caught here even if its text happens to match.
  EXPECT_EQ(test.keys.KeysLeft(), 0u);
  // The caller can learn from this which key ended the field, beyond what the returned ending
  // tells: Tab and Down both give kNextField.
  EXPECT_EQ(ui.editor.LastKey(), c.keys.back());
}

// "A" to "Z" and "abcd". It serves as a text that exactly fills a 30-cell field and as the first
// view of the 40-character text. It must stay below kForty, because variables at this level are
// initialised in order of declaration.
const std::string kThirty = kForty.substr(0, 30);

// The scrolling rows need counting. In EndBringsAShortTextBackIntoView, 15 Rights reach position
// 15, so the view starts at 15 - 9 = 6; 9 Lefts go back to position 6, cell 0; 14 Dels remove
// positions 6 to 19, leaving six characters and an empty view until End moves it back to 0. In
// BackspaceOnTheFirstShownCellScrolls, 29 Lefts from position 40 reach 11, the first cell;
// Backspace removes position 10 and the view starts there. F3 puts the cursor on cell 0, unlike a
// fresh edit of the same short text, which starts after it.
INSTANTIATE_TEST_SUITE_P(
    FieldEditor, EditTable,
    ::testing::Values(
        EditCase{.name = "ShortTextStartsAfterItself",
                 .text = kForty.substr(0, 20),
                 .width = 30,
                 .maxLength = 30,
                 .keys = {kEnter},
                 .textAfter = kForty.substr(0, 20),
                 .shown = kForty.substr(0, 20) + Fill(10),
                 .cursorCell = 20},
        EditCase{.name = "LongTextStartsOnItsFirstPosition",
                 .text = kForty,
                 .width = 30,
                 .maxLength = 50,
                 .keys = {kEnter},
                 .textAfter = kForty,
                 .shown = kThirty,
                 .cursorCell = 0},
        EditCase{.name = "InsertPushesTheRestRight",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .insert = true,
                 .keys = {kHome, Char('X'), kEnter},
                 .textAfter = "Xabc",
                 .shown = "Xabc" + Fill(6),
                 .cursorCell = 1,
                 .insertAfter = true},
        EditCase{.name = "OverwriteReplaces",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kHome, Char('X'), kEnter},
                 .textAfter = "Xbc",
                 .shown = "Xbc" + Fill(7),
                 .cursorCell = 1},
        EditCase{.name = "TypingAtTheEndAppendsInEitherMode",
                 .text = "ab",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kFull,
                 .keys = {Char('c'), kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "FullFieldIgnoresInsertSilently",
                 .text = kThirty,
                 .width = 30,
                 .maxLength = 30,
                 .insert = true,
                 .keys = {kLeft, Char('z'), kEnter},
                 .textAfter = kThirty,
                 .shown = kThirty,
                 .cursorCell = 29,
                 .insertAfter = true},
        EditCase{.name = "FullFieldOverwritesTheLastAndStays",
                 .text = kThirty,
                 .width = 30,
                 .maxLength = 30,
                 .keys = {kLeft, Char('z'), Char('y'), kEnter},
                 .textAfter = kForty.substr(0, 29) + "y",
                 .shown = kForty.substr(0, 29) + "y",
                 .cursorCell = 29},
        EditCase{.name = "EscKeepsTheTextAndThePlainMode",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {Char('d'), kEsc},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .ended = ui::FieldEnd::kCancelled},
        // A long text scrolled to its end: after Esc the field shows the kept text from its start.
        EditCase{.name = "EscShowsTheKeptTextFromItsStart",
                 .text = kForty,
                 .width = 30,
                 .maxLength = 50,
                 .keys = {kEnd, Char('z'), kEsc},
                 .textAfter = kForty,
                 .shown = kThirty,
                 .cursorCell = 0,
                 .ended = ui::FieldEnd::kCancelled},
        EditCase{.name = "EscWithoutCursorKeysCancelsAndEditsFullyAfter",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kNoCursorKeys,
                 .keys = {Char('d'), kEsc},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .modeAfter = ui::EditingMode::kFull,
                 .ended = ui::FieldEnd::kCancelled},
        EditCase{.name = "EnterWithoutCursorKeysAcceptsAndEditsFullyAfter",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kNoCursorKeys,
                 .keys = {kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "EnterInFullModeAccepts",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kFull,
                 .keys = {kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "TabStoresAndGoesToTheNextFieldFromPlainMode",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {Char('d'), kTab},
                 .textAfter = "abcd",
                 .shown = "abcd" + Fill(6),
                 .cursorCell = 4,
                 .modeAfter = ui::EditingMode::kFull,
                 .ended = ui::FieldEnd::kNextField},
        EditCase{.name = "TabGoesToTheNextFieldWithoutCursorKeys",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kNoCursorKeys,
                 .keys = {kTab},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .modeAfter = ui::EditingMode::kFull,
                 .ended = ui::FieldEnd::kNextField},
        EditCase{.name = "UpAndDownDoNothingInPlainMode",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kUp, kDown, Char('d'), kEnter},
                 .textAfter = "abcd",
                 .shown = "abcd" + Fill(6),
                 .cursorCell = 4},
        EditCase{.name = "UpStoresAndGoesToThePreviousField",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kFull,
                 .keys = {Char('d'), kUp},
                 .textAfter = "abcd",
                 .shown = "abcd" + Fill(6),
                 .cursorCell = 4,
                 .modeAfter = ui::EditingMode::kFull,
                 .ended = ui::FieldEnd::kPreviousField},
        EditCase{.name = "DownStoresAndGoesToTheNextFieldWithoutCursorKeys",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kNoCursorKeys,
                 .keys = {Char('d'), kDown},
                 .textAfter = "abcd",
                 .shown = "abcd" + Fill(6),
                 .cursorCell = 4,
                 .modeAfter = ui::EditingMode::kFull,
                 .ended = ui::FieldEnd::kNextField},
        EditCase{.name = "WithoutCursorKeysTheCursorKeysDoNothing",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kNoCursorKeys,
                 .keys = {kHome, kLeft, kBack, kDel, kIns, kEnd, Char('d'), kEnter},
                 .textAfter = "abcd",
                 .shown = "abcd" + Fill(6),
                 .cursorCell = 4,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "OtherExtendedKeysDoNothing",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kFull,
                 .keys = {kPgDn, kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "InsToggles",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kIns, kHome, Char('X'), kEnter},
                 .textAfter = "Xabc",
                 .shown = "Xabc" + Fill(6),
                 .cursorCell = 1,
                 .insertAfter = true},
        EditCase{.name = "F3RestoresInPlainMode",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {Char('x'), kBack, kBack, kF3, kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 0},
        EditCase{.name = "F3RestoresWithoutCursorKeys",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kNoCursorKeys,
                 .keys = {Char('x'), kF3, kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 0,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "F3RestoresInFullMode",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .mode = ui::EditingMode::kFull,
                 .keys = {kHome, kDel, Char('Q'), kF3, kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 0,
                 .modeAfter = ui::EditingMode::kFull},
        EditCase{.name = "DigitsClassTakesDigitsOnly",
                 .text = "",
                 .width = 10,
                 .maxLength = 10,
                 .fieldClass = ui::FieldClass::kDigits,
                 .keys = {Char('5'), Char('a'), kEnter},
                 .textAfter = "5",
                 .shown = "5" + Fill(9),
                 .cursorCell = 1,
                 .bells = 1},
        EditCase{.name = "LettersClassTakesLettersAsTyped",
                 .text = "",
                 .width = 10,
                 .maxLength = 10,
                 .fieldClass = ui::FieldClass::kLetters,
                 .keys = {Char('a'), Char('B'), Char('1'), kEnter},
                 .textAfter = "aB",
                 .shown = "aB" + Fill(8),
                 .cursorCell = 2,
                 .bells = 1},
        EditCase{.name = "FreeTextClassRefusesBraceTakesControlCodes",
                 .text = "",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {Char('}'), Char('`'), Char('\x01'), Char('\xE1'), kEnter},
                 .textAfter = "\x01\xE1",
                 .shown = "\x01\xE1" + Fill(8),
                 .cursorCell = 2,
                 .bells = 2},
        EditCase{.name = "NumberClassTakesSmallE",
                 .text = "",
                 .width = 10,
                 .maxLength = 10,
                 .fieldClass = ui::FieldClass::kNumber,
                 .keys = {Char('1'), Char('e'), Char('x'), Char('.'), kEnter},
                 .textAfter = "1e.",
                 .shown = "1e." + Fill(7),
                 .cursorCell = 3,
                 .bells = 1},
        EditCase{.name = "NothingClassTakesNothing",
                 .text = "",
                 .width = 10,
                 .maxLength = 10,
                 .fieldClass = ui::FieldClass::kNothing,
                 .keys = {Char('a'), Char('1'), kEnter},
                 .textAfter = "",
                 .shown = Fill(10),
                 .cursorCell = 0,
                 .bells = 2},
        // A class number past the seven classes takes nothing either.
        EditCase{.name = "ClassesFromEightTakeNothing",
                 .text = "",
                 .width = 10,
                 .maxLength = 10,
                 .fieldClass = static_cast<ui::FieldClass>(8),
                 .keys = {Char('a'), Char('1'), Char(' '), kEnter},
                 .textAfter = "",
                 .shown = Fill(10),
                 .cursorCell = 0,
                 .bells = 3},
        EditCase{.name = "EndOnALongTextShowsItsEnd",
                 .text = kForty,
                 .width = 30,
                 .maxLength = 50,
                 .keys = {kEnd, kEnter},
                 .textAfter = kForty,
                 .shown = kForty.substr(11) + Fill(1),
                 .cursorCell = 29},
        EditCase{.name = "EndOnAFullTextStopsOnItsLastCharacter",
                 .text = kThirty,
                 .width = 30,
                 .maxLength = 30,
                 .keys = {kHome, kEnd, kEnter},
                 .textAfter = kThirty,
                 .shown = kThirty,
                 .cursorCell = 29},
        EditCase{
            .name = "EndBringsAShortTextBackIntoView",
            .text = kForty.substr(0, 20),
            .width = 10,
            .maxLength = 20,
            .keys = Join({Repeat(kRight, 15), Repeat(kLeft, 9), Repeat(kDel, 14), {kEnd, kEnter}}),
            .textAfter = kForty.substr(0, 6),
            .shown = kForty.substr(0, 6) + Fill(4),
            .cursorCell = 6},
        EditCase{.name = "RightScrollsFromTheLastCell",
                 .text = kForty,
                 .width = 30,
                 .maxLength = 50,
                 .keys = Join({Repeat(kRight, 30), {kEnter}}),
                 .textAfter = kForty,
                 .shown = kForty.substr(1, 30),
                 .cursorCell = 29},
        EditCase{.name = "RightStopsAfterTheText",
                 .text = "ab",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kHome, kRight, kRight, kRight, kEnter},
                 .textAfter = "ab",
                 .shown = "ab" + Fill(8),
                 .cursorCell = 2},
        EditCase{.name = "LeftScrollsBackFromTheFirstShownCell",
                 .text = kForty,
                 .width = 30,
                 .maxLength = 50,
                 .keys = Join({{kEnd}, Repeat(kLeft, 30), {kEnter}}),
                 .textAfter = kForty,
                 .shown = kForty.substr(10, 30),
                 .cursorCell = 0},
        EditCase{.name = "BackspaceOnTheFirstShownCellScrolls",
                 .text = kForty,
                 .width = 30,
                 .maxLength = 50,
                 .keys = Join({{kEnd}, Repeat(kLeft, 29), {kBack, kEnter}}),
                 .textAfter = kForty.substr(0, 10) + kForty.substr(11),
                 .shown = kForty.substr(11) + Fill(1),
                 .cursorCell = 0},
        EditCase{.name = "BackspaceRemovesBeforeTheCursor",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kBack, kEnter},
                 .textAfter = "ab",
                 .shown = "ab" + Fill(8),
                 .cursorCell = 2},
        EditCase{.name = "BackspaceAtTheStartDoesNothing",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kHome, kBack, kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 0},
        EditCase{.name = "DeleteRemovesUnderTheCursor",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kHome, kRight, kDel, kEnter},
                 .textAfter = "ac",
                 .shown = "ac" + Fill(8),
                 .cursorCell = 1},
        EditCase{.name = "DeleteAfterTheTextDoesNothing",
                 .text = "abc",
                 .width = 10,
                 .maxLength = 10,
                 .keys = {kDel, kEnter},
                 .textAfter = "abc",
                 .shown = "abc" + Fill(7),
                 .cursorCell = 3},
        // A text that exactly fills a field with room to grow: the cursor sits on the cell
        // after the field, and the view follows as typing lengthens the text.
        EditCase{.name = "TypingAfterAFullViewScrollsIt",
                 .text = kForty.substr(0, 10),
                 .width = 10,
                 .maxLength = 20,
                 .keys = {Char('x'), Char('y'), kEnter},
                 .textAfter = kForty.substr(0, 10) + "xy",
                 .shown = kForty.substr(2, 8) + "xy",
                 .cursorCell = 10}),
    CaseName<EditCase>);

// The machine must stay the first member: members are built in order, and the user interface takes
// a reference into it. gtest makes a new fixture for each test, so the editor starts in plain mode
// with insert off.
struct FieldEditorTest : ::testing::Test {
  TestMachine test;
  ui::UserInterface ui{test.machine};
};

// The editing colours are gone once the edit returns, so they can be seen only in copies of the
// screen taken while the editor waits for a key.
TEST_F(FieldEditorTest, ColorsWhileEditingAndAfterwards) {
  std::vector<platform::ScreenBuffer> seen;
  // The hook refers to the local vector and remains set after the test body, so no key may be read
  // through this interface once the vector is gone.
  ui.keys.settings.idleHook = [&] { seen.push_back(test.Screen()); };
  test.keys.Type(kIns, 10);
  test.keys.Type(kEnter, 10);
  // Set before the edit, because this is the colour the field takes on when the edit is over:
  // background 1, foreground Eh.
  ui.surface.SetTextAttribute(0x1E);
  // The third character is the fill byte itself, as text. With five cells, 0 and 1 hold letters, 2
  // holds the typed B0h, and 3 and 4 hold real fill.
  util::CountedString text("ab\xB0");
  // F4h has all three parts set: the blink bit, background 7 and foreground 4. Each can then be
  // seen to survive on letters or to vanish on fill.
  ui.editor.EditField({kX, kY, 5, 5, ui::FieldClass::kFreeText, 0xF4}, text);

  // Stops the test here, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(seen.empty());
  const platform::ScreenBuffer& editing = seen.front();
  EXPECT_EQ(editing.At(kX, kY), (platform::Cell{'a', 0xF4}));
  // A typed B0h looks like the fill: black on the field's background, blink off.
  EXPECT_EQ(editing.At(kX + 2, kY), (platform::Cell{0xB0, 0x70}));
  // F4h with only the background bits kept is F4h & 70h = 70h, the same as for the typed B0h two
  // cells before.
  EXPECT_EQ(editing.At(kX + 4, kY), (platform::Cell{0xB0, 0x70}));
  // The first copy dates from before Ins, with overwrite on and an underline cursor; the last
  // dates from after it, with insert on and a block cursor.
  EXPECT_EQ(editing.cursorShape, platform::CursorShape::kUnderline);
  EXPECT_EQ(seen.back().cursorShape, platform::CursorShape::kBlock);

  // Afterwards the field shows in the surrounding colours.
  EXPECT_EQ(test.Screen().At(kX, kY), (platform::Cell{'a', 0x1E}));
  // The fill follows the same rule in the surrounding colour: 1Eh & 70h = 10h.
  EXPECT_EQ(test.Screen().At(kX + 4, kY), (platform::Cell{0xB0, 0x10}));
  // The editor draws with other attributes on the way, but the surface's own must be as it was, or
  // whatever is written next would take the field's colour.
  EXPECT_EQ(ui.surface.TextAttribute(), 0x1E);
  // The field covers kX to kX + 4. A text shorter than the limit leaves no reason to touch the
  // next cell, which must still be as the machine started.
  EXPECT_EQ(test.Screen().At(kX + 5, kY), (platform::Cell{}));  // nothing past the field
}

TEST_F(FieldEditorTest, ControlCharactersShowAsGlyphsAndLineBreakingOnesRing) {
  // LF and byte 26 would break the configuration file's lines: refused with the bell.
  for (const char ch : {'\x07', '\x0A', '\x0C', '\x1A', 'z'}) test.keys.Type(Char(ch));
  test.keys.Type(kEnter);
  util::CountedString text;
  ui.editor.SetInsert(true);
  ui.editor.EditField({kX, kY, 6, 6, ui::FieldClass::kFreeText, 0x74}, text);
  // Bell (07h) and form feed (0Ch) are stored like any character, and the refused bytes leave no
  // gap between them.
  EXPECT_EQ(text.View(), "\x07\x0Cz");
  EXPECT_EQ(test.RowText(kY, kX, 6), "\x07\x0Cz" + Fill(3));
  // The next row stays blank: a control code that acted on the screen instead of being drawn as a
  // glyph could have moved the output or the cursor down.
  EXPECT_EQ(test.RowText(kY + 1, kX, 6), std::string(6, ' '));
  EXPECT_EQ(test.Screen().cursorRow, kY);
  // One for 0Ah and one for 1Ah. The stored 07h must not sound when it is drawn, which would make
  // the count higher.
  EXPECT_EQ(test.display.Bells(), 2);
}

TEST_F(FieldEditorTest, ModeAndInsertCarryOverFromFieldToField) {
  util::CountedString first("one");
  util::CountedString second("two");
  // The keys for both fields are queued together. The first edit takes Ins and Tab and stops,
  // leaving Home, 'X' and Up for the second, so an edit that read past its ending key would spoil
  // the next one.
  test.keys.Type(kIns);
  test.keys.Type(kTab);
  test.keys.Type(kHome);
  test.keys.Type(Char('X'));
  test.keys.Type(kUp);
  // Tab is taken in plain mode and switches the editor to full mode, which is what lets Up leave
  // the second field.
  EXPECT_EQ(ui.editor.EditField({kX, kY, 10, 10, ui::FieldClass::kFreeText, 0x74}, first),
            ui::FieldEnd::kNextField);
  EXPECT_EQ(ui.editor.Mode(), ui::EditingMode::kFull);
  EXPECT_EQ(ui.editor.LastKey(), kTab);
  EXPECT_TRUE(ui.editor.Insert());
  // Up now ends the next field, and insert mode is still on.
  EXPECT_EQ(ui.editor.EditField({kX, kY + 1, 10, 10, ui::FieldClass::kFreeText, 0x74}, second),
            ui::FieldEnd::kPreviousField);
  // "Xwo" here would mean that insert had been lost between the fields.
  EXPECT_EQ(second.View(), "Xtwo");
  EXPECT_EQ(ui.editor.Mode(), ui::EditingMode::kFull);
  EXPECT_EQ(ui.editor.LastKey(), kUp);
}

// An extended key arrives with character 0 and its scan code, so the reader has to tell it from a
// plain character. A key with both parts 0 carries neither and is reported as character 3, the
// code of Ctrl-C.
TEST_F(FieldEditorTest, ReadUiKeyReportsExtendedKeys) {
  test.keys.Type(kLeft);
  test.keys.Type(Char('a'));
  test.keys.Type({0, 0});  // Ctrl-Break
  EXPECT_EQ(ui.keys.ReadUiKey(), platform::ExtendedKey(scan::kLeft));
  EXPECT_EQ(ui.keys.ReadUiKey(), platform::CharacterKey('a'));
  EXPECT_EQ(ui.keys.ReadUiKey(), platform::CharacterKey(3));
}

}  // namespace
