#pragma once

#include <bitset>
#include <cstdint>

// The character classes of the input fields: which typed characters a field accepts.
namespace ui {

using AllowedSet = std::bitset<256>;

// The characters of the class; a typed character is accepted when its ASCII upper-case form
// is in the set. Classes 0 and 8 to 255 accept nothing.
AllowedSet AllowedCharacters(std::uint8_t fieldClass);

bool IsAccepted(const AllowedSet& allowed, std::uint8_t character);

}  // namespace ui
