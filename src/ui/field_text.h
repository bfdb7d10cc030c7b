#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The text of an input field while it is edited, with its cursor and the part of it the field
// shows. Positions are counted from 1; the positions after the text hold the fill character.
namespace ui {

constexpr std::uint8_t kFillCharacter = 0xB0;
constexpr int kMaxFieldText = 255;

struct FieldText {
  std::array<std::uint8_t, kMaxFieldText + 1> positions{};  // [0] is not used
  int length = 0;
  int cursor = 1;  // where the next typed character goes: 1 to length + 1
  int first = 1;   // the first position the field shows
  int width = 1;
  int maxLength = 1;

  std::string_view Text() const;
  // The character shown at a position: the text, or the fill past it and past position 255.
  std::uint8_t ShownAt(int position) const;
};

// The text as it comes in: the cursor after it when it fits the field, else on its start.
FieldText StartEditing(std::string_view text, int width, int maxLength);

// The text as it came in again, the cursor and the view at its start.
void RestoreText(FieldText& field, std::string_view text);
void MoveHome(FieldText& field);
// After the text (on its last character when the text is full); the view follows.
void MoveEnd(FieldText& field);
void CursorLeft(FieldText& field);
void CursorRight(FieldText& field);
void DeleteAtCursor(FieldText& field);
void DeleteBeforeCursor(FieldText& field);
// Puts the character in at the cursor (insert, or past the end of the text) or over the one
// there (overwrite), and moves on unless the cursor is at the largest length.
void TypeCharacter(FieldText& field, std::uint8_t character, bool insert);

}  // namespace ui
