#include "ui/field_editor.h"

#include <array>
#include <optional>

#include "platform/pc/pc_colors.h"
#include "platform/pc/pc_keys.h"
#include "ui/field_classes.h"
#include "ui/field_text.h"
#include "ui/key_wait.h"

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

// What a key does in each editing mode, and how editing ended when it ends editing.
struct KeyRule {
  platform::PcKey key;
  Action plain;
  Action noCursor;
  Action full;
  std::optional<FieldEnd> end;  // for the keys that end editing
  bool plainKeepsMode;          // ending a field in kPlain leaves the mode kPlain
};

namespace keys = platform::keys;
constexpr std::nullopt_t kGoesOn = std::nullopt;
constexpr std::array<KeyRule, 13> kKeyRules{{
    {keys::kEnter, Action::kStore, Action::kStore, Action::kStore, FieldEnd::kAccepted, true},
    {keys::kEsc, Action::kDiscard, Action::kDiscard, Action::kDiscard, FieldEnd::kCancelled, true},
    {keys::kTab, Action::kStore, Action::kStore, Action::kStore, FieldEnd::kNextField, false},
    {keys::kBackspace, Action::kBack, Action::kNothing, Action::kBack, kGoesOn, false},
    {keys::kUp, Action::kNothing, Action::kStore, Action::kStore, FieldEnd::kPreviousField, false},
    {keys::kDown, Action::kNothing, Action::kStore, Action::kStore, FieldEnd::kNextField, false},
    {keys::kF3, Action::kRestore, Action::kRestore, Action::kRestore, kGoesOn, false},
    {keys::kHome, Action::kHome, Action::kNothing, Action::kHome, kGoesOn, false},
    {keys::kEnd, Action::kEnd, Action::kNothing, Action::kEnd, kGoesOn, false},
    {keys::kLeft, Action::kLeft, Action::kNothing, Action::kLeft, kGoesOn, false},
    {keys::kRight, Action::kRight, Action::kNothing, Action::kRight, kGoesOn, false},
    {keys::kInsert, Action::kToggleInsert, Action::kNothing, Action::kToggleInsert, kGoesOn, false},
    {keys::kDelete, Action::kDelete, Action::kNothing, Action::kDelete, kGoesOn, false},
}};

const KeyRule* RuleFor(platform::PcKey key) {
  for (const KeyRule& rule : kKeyRules) {
    if (rule.key == key) return &rule;
  }
  return nullptr;
}

Action ActionIn(const KeyRule& rule, EditingMode mode) {
  switch (mode) {
    case EditingMode::kPlain:
      return rule.plain;
    case EditingMode::kNoCursorKeys:
      return rule.noCursor;
    case EditingMode::kFull:
      break;
  }
  return rule.full;
}

}  // namespace

void FieldEditor::ShowInsertState(bool insert) const {
  surface_.SetCursorShape(insert ? platform::CursorShape::kBlock
                                 : platform::CursorShape::kUnderline);
}

// The shown part of the text in the colour, the fill in black on the colour's background; the
// cells are written as glyphs, so a control character typed into a free-text field shows as its
// glyph instead of moving the cursor or ringing.
void FieldEditor::DrawField(int x, int y, const FieldText& field, std::uint8_t color,
                            bool insert) const {
  for (int offset = 0; offset < field.width; ++offset) {
    const std::uint8_t character = field.ShownAt(field.first + offset);
    const std::uint8_t attribute =
        character == kFillCharacter ? static_cast<std::uint8_t>(color & platform::kBackgroundBits)
                                    : color;
    if (platform::Cell* cell = surface_.CellAt(x + offset, y)) *cell = {character, attribute};
  }
  surface_.GotoXY(x + field.cursor - field.first, y);
  ShowInsertState(insert);
}

FieldEnd FieldEditor::EditField(const Field& where, util::CountedString& text) {
  FieldText field = StartEditing(text.View(), where.width, where.maxLength);
  const AllowedSet allowed = AllowedCharacters(where.fieldClass);
  // Insert mode is the editor's, not the field's: it carries over to the next field.
  bool& insert = insert_;
  ShowInsertState(insert);

  for (;;) {
    DrawField(where.x, where.y, field, where.color, insert);
    const platform::PcKey key = keys_.ReadUiKey();
    lastKey_ = key;
    const KeyRule* rule = RuleFor(key);
    if (rule == nullptr) {
      if (key.character == 0) continue;  // an extended key without a meaning here
      if (!IsAccepted(allowed, key.character)) {
        surface_.Write("\a");
        continue;
      }
      TypeCharacter(field, key.character, insert);
      continue;
    }
    const Action action = ActionIn(*rule, mode_);
    if (action == Action::kStore || action == Action::kDiscard) {
      if (action == Action::kStore) text = field.Text();
      // The field shows what was kept: after Esc the text as it was, not what was typed.
      if (action == Action::kDiscard)
        field = StartEditing(text.View(), where.width, where.maxLength);
      // The mode carries over to the next field: once a field has ended other than by Enter or
      // Esc in kPlain, every later field is edited with all keys.
      if (mode_ != EditingMode::kPlain || !rule->plainKeepsMode) mode_ = EditingMode::kFull;
      surface_.SetCursorShape(platform::CursorShape::kUnderline);
      DrawField(where.x, where.y, field, surface_.TextAttribute(), insert);
      return *rule->end;
    }
    switch (action) {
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
      case Action::kNothing:
      case Action::kStore:
      case Action::kDiscard:
        break;
    }
  }
}

}  // namespace ui
