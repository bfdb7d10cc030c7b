#include "ui/field_text.h"

#include <algorithm>

namespace ui {
namespace {

void FillFrom(FieldText& field, int position) {
  std::fill(field.positions.begin() + position, field.positions.end(), kFillCharacter);
}

void RemoveAt(FieldText& field, int position) {
  std::copy(field.positions.begin() + position + 1, field.positions.begin() + field.length + 1,
            field.positions.begin() + position);
  field.positions[static_cast<std::size_t>(field.length)] = kFillCharacter;
  --field.length;
}

}  // namespace

std::string_view FieldText::Text() const {
  return {reinterpret_cast<const char*>(positions.data()) + 1, static_cast<std::size_t>(length)};
}

std::uint8_t FieldText::ShownAt(int position) const {
  if (position < 1 || position > kMaxFieldText) return kFillCharacter;
  return positions[static_cast<std::size_t>(position)];
}

FieldText StartEditing(std::string_view text, int width, int maxLength) {
  FieldText field;
  field.width = width;
  field.maxLength = maxLength;
  RestoreText(field, text);
  field.cursor = field.length <= width ? field.length + 1 : 1;
  return field;
}

void RestoreText(FieldText& field, std::string_view text) {
  FillFrom(field, 0);
  field.length = static_cast<int>(std::min<std::size_t>(text.size(), kMaxFieldText));
  std::copy_n(text.begin(), field.length, field.positions.begin() + 1);
  field.first = 1;
  field.cursor = 1;
}

void MoveHome(FieldText& field) {
  field.first = 1;
  field.cursor = 1;
}

void MoveEnd(FieldText& field) {
  field.cursor = field.length < field.maxLength ? field.length + 1 : field.length;
  // The view always shows the end: from the start when the text fits, so that a view left
  // scrolled by earlier moves does not hide a short text.
  field.first = std::max(1, field.cursor - field.width + 1);
}

void CursorLeft(FieldText& field) {
  if (field.cursor == 1) return;
  if (field.cursor == field.first) --field.first;
  --field.cursor;
}

void CursorRight(FieldText& field) {
  if (field.cursor == field.length + 1) return;
  // The view follows from the field's last cell on; a cursor that starts on the cell after
  // the field (a text that exactly fills it) keeps its place there while typing goes on.
  if (field.cursor >= field.first + field.width - 1) ++field.first;
  ++field.cursor;
}

void DeleteAtCursor(FieldText& field) {
  if (field.length == 0 || field.cursor > field.length) return;
  RemoveAt(field, field.cursor);
}

void DeleteBeforeCursor(FieldText& field) {
  if (field.length == 0 || field.cursor == 1) return;
  RemoveAt(field, field.cursor - 1);
  CursorLeft(field);
}

void TypeCharacter(FieldText& field, std::uint8_t character, bool insert) {
  auto at = [&field](int position) -> std::uint8_t& {
    return field.positions[static_cast<std::size_t>(position)];
  };
  if (field.cursor > field.length || insert) {
    if (field.length >= field.maxLength || field.length >= kMaxFieldText) return;
    std::copy_backward(field.positions.begin() + field.cursor,
                       field.positions.begin() + field.length + 1,
                       field.positions.begin() + field.length + 2);
    at(field.cursor) = character;
    ++field.length;
  } else {
    at(field.cursor) = character;
  }
  if (field.cursor < field.maxLength) CursorRight(field);
}

}  // namespace ui
