#include "ui/field_editor.h"

namespace ui {
namespace {
std::uint8_t lastKey = 0;
std::uint8_t editMode = 0;
bool insertFlag = false;
FieldEditorSettings settings;
}  // namespace

std::uint8_t& LastKey() {
  return lastKey;
}
std::uint8_t& EditMode() {
  return editMode;
}
bool& InsertFlag() {
  return insertFlag;
}
FieldEditorSettings& EditorSettings() {
  return settings;
}
void FieldEditorInit() {
  settings = FieldEditorSettings{};
}
bool ReadUiKey(std::uint8_t& key) {
  key = 27;
  return false;
}
void EditField(int, int, int, int, util::CountedString&, std::uint8_t, std::uint8_t&, bool&,
               std::uint8_t) {}

}  // namespace ui
