#pragma once

#include <cstdint>

#include "platform/pc/devices.h"
#include "platform/pc/surface.h"
#include "ui/field_classes.h"
#include "ui/field_text.h"
#include "ui/key_wait.h"
#include "util/counted_string.h"

// The single-line field editor.
namespace ui {

// Which keys act in a field: in kPlain Up and Down do nothing and Enter and Esc keep the mode;
// in kNoCursorKeys Home, End, Left, Right, Ins, Del and Backspace do nothing.
enum class EditingMode : std::uint8_t { kPlain, kNoCursorKeys, kFull };

// How editing ended: Enter stores the text, Esc leaves it as it was, Up stores and asks for the
// field before, Tab and Down store and ask for the next one.
enum class FieldEnd : std::uint8_t { kAccepted, kCancelled, kPreviousField, kNextField };

// Where a field is and what it takes: the cells from (x, y) on, the longest text typing may
// make, and the colour while it is edited.
struct Field {
  int x;
  int y;
  int width;
  int maxLength;
  FieldClass fieldClass;
  std::uint8_t color;
};

// The editor of a form's fields. The editing mode and insert mode are the editor's own and
// carry from one field to the next.
class FieldEditor {
 public:
  // Fields are drawn on the surface and read their keys from the key wait.
  FieldEditor(const platform::Surface& surface, KeyWait& keys) : surface_(surface), keys_(keys) {}
  FieldEditor(const FieldEditor&) = delete;
  FieldEditor& operator=(const FieldEditor&) = delete;

  // Edits the text in the field until a key ends editing; the text changes only when that key
  // stores it.
  FieldEnd EditField(const Field& field, util::CountedString& text);

  EditingMode Mode() const { return mode_; }
  void SetMode(EditingMode mode) { mode_ = mode; }
  bool Insert() const { return insert_; }
  void SetInsert(bool insert) { insert_ = insert; }
  // The key that ended the last edit.
  platform::PcKey LastKey() const { return lastKey_; }

 private:
  void ShowInsertState(bool insert) const;
  void DrawField(int x, int y, const FieldText& field, std::uint8_t color, bool insert) const;

  platform::Surface surface_;
  KeyWait& keys_;
  EditingMode mode_ = EditingMode::kPlain;
  bool insert_ = false;
  platform::PcKey lastKey_{};
};

}  // namespace ui
