#pragma once

#include <bitset>
#include <cstdint>

// The character classes of the input fields: which typed characters a field accepts.
namespace ui {

using AllowedSet = std::bitset<256>;

// A field's class: which characters typing may put into it. The numbers are those the forms
// have always used; any number from 8 up accepts nothing, as kNothing does.
enum class FieldClass : std::uint8_t {
  kNothing = 0,
  kFreeText = 1,  // printable ASCII but "`" and "}", codes 127 to 255, control codes
  kLetters = 2,
  kDigits = 3,
  kNumber = 4,  // digits, sign, exponent and decimal point
  kName = 5,    // letters, digits and the punctuation of names and paths
  kPhone = 6,
  kSignedDigits = 7,
};

// The characters of the class; a typed character is accepted when its ASCII upper-case form
// is in the set. Classes 0 and 8 to 255 accept nothing.
AllowedSet AllowedCharacters(FieldClass fieldClass);

bool IsAccepted(const AllowedSet& allowed, std::uint8_t character);

}  // namespace ui
