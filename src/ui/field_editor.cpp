#include "ui/field_editor.h"

#include <array>
#include <optional>

#include "platform/pc/pc_colors.h"
#include "platform/pc/pc_scan_codes.h"
#include "platform/pc/text_console.h"
#include "ui/direct_write.h"
#include "ui/field_classes.h"
#include "ui/field_text.h"
#include "ui/key_wait.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

enum class Action {
  kNothing,
  kStore,    // the text is written back; editing ends
  kDiscard,  // editing ends, the text argument stays as it was
  kRestore,
  kHome,
  kEnd,
  kLeft,
  kRight,
  kToggleInsert,
  kDelete,
  kBack,
};

// What a key does in mode 0 (plain editing), mode 1 (no cursor editing) and every other mode,
// and the mode it leaves when it ends editing (mode 0 keeps 0 for Enter and Esc).
struct KeyRule {
  bool extended;
  std::uint8_t code;
  Action plain;
  Action noCursor;
  Action full;
  std::uint8_t endMode;
  bool plainKeepsMode;
};

namespace scan = platform::scan_codes;
constexpr std::uint8_t kNoMode = 0;
constexpr std::array<KeyRule, 13> kKeyRules{{
    {false, 13, Action::kStore, Action::kStore, Action::kStore, 3, true},        // Enter
    {false, 27, Action::kDiscard, Action::kDiscard, Action::kDiscard, 4, true},  // Esc
    {false, 9, Action::kStore, Action::kStore, Action::kStore, 6, false},        // Tab
    {false, 8, Action::kBack, Action::kNothing, Action::kBack, kNoMode, false},  // Backspace
    {true, scan::kUp, Action::kNothing, Action::kStore, Action::kStore, 5, false},
    {true, scan::kDown, Action::kNothing, Action::kStore, Action::kStore, 6, false},
    {true, scan::kF3, Action::kRestore, Action::kRestore, Action::kRestore, kNoMode, false},
    {true, scan::kHome, Action::kHome, Action::kNothing, Action::kHome, kNoMode, false},
    {true, scan::kEnd, Action::kEnd, Action::kNothing, Action::kEnd, kNoMode, false},
    {true, scan::kLeft, Action::kLeft, Action::kNothing, Action::kLeft, kNoMode, false},
    {true, scan::kRight, Action::kRight, Action::kNothing, Action::kRight, kNoMode, false},
    {true, scan::kInsert, Action::kToggleInsert, Action::kNothing, Action::kToggleInsert, kNoMode,
     false},
    {true, scan::kDelete, Action::kDelete, Action::kNothing, Action::kDelete, kNoMode, false},
}};

const KeyRule* RuleFor(bool extended, std::uint8_t code) {
  for (const KeyRule& rule : kKeyRules) {
    if (rule.extended == extended && rule.code == code) return &rule;
  }
  return nullptr;
}

Action ActionIn(const KeyRule& rule, std::uint8_t mode) {
  if (mode == 0) return rule.plain;
  if (mode == 1) return rule.noCursor;
  return rule.full;
}

void ShowInsertState(bool insert) {
  if (insert) {
    SetInsertCursor();
  } else {
    SetNormalCursor();
  }
}

// The shown part of the text in the colour, the fill in black on the colour's background; the
// cells are written as glyphs, so a control character typed into a free-text field shows as its
// glyph instead of moving the cursor or ringing.
void DrawField(int x, int y, const FieldText& field, std::uint8_t color, bool insert) {
  for (int offset = 0; offset < field.width; ++offset) {
    const std::uint8_t character = field.ShownAt(field.first + offset);
    const std::uint8_t attribute =
        character == kFillCharacter ? static_cast<std::uint8_t>(color & platform::kBackgroundBits)
                                    : color;
    if (platform::Cell* cell = cells::CellAt(x + offset, y)) *cell = {character, attribute};
  }
  platform::console::GotoXY(x + field.cursor - field.first, y);
  ShowInsertState(insert);
}

}  // namespace

void EditField(int x, int y, int width, int maxLength, util::CountedString& text,
               std::uint8_t fieldClass, std::uint8_t& mode, bool& insert, std::uint8_t color) {
  FieldText field = StartEditing(text.View(), width, maxLength);
  const AllowedSet allowed = AllowedCharacters(fieldClass);
  ShowInsertState(insert);

  for (bool done = false; !done;) {
    DrawField(x, y, field, color, insert);
    const bool extended = ReadUiKey(LastKey());
    const KeyRule* rule = RuleFor(extended, LastKey());
    if (rule == nullptr) {
      if (extended) continue;
      if (!IsAccepted(allowed, LastKey())) {
        platform::console::Write("\a");
        continue;
      }
      TypeCharacter(field, LastKey(), insert);
      continue;
    }
    switch (ActionIn(*rule, mode)) {
      case Action::kNothing:
        break;
      case Action::kStore:
        text = field.Text();
        [[fallthrough]];
      case Action::kDiscard:
        done = true;
        if (mode != 0 || !rule->plainKeepsMode) mode = rule->endMode;
        break;
      case Action::kRestore:
        RestoreText(field, text.View());
        break;
      case Action::kHome:
        MoveHome(field);
        break;
      case Action::kEnd:
        MoveEnd(field);
        break;
      case Action::kLeft:
        CursorLeft(field);
        break;
      case Action::kRight:
        CursorRight(field);
        break;
      case Action::kToggleInsert:
        insert = !insert;
        ShowInsertState(insert);
        break;
      case Action::kDelete:
        DeleteAtCursor(field);
        break;
      case Action::kBack:
        DeleteBeforeCursor(field);
        break;
    }
  }

  SetNormalCursor();
  DrawField(x, y, field, platform::console::TextAttribute(), insert);
}

}  // namespace ui
