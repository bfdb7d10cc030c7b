#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace util {

// The length of a well-formed UTF-8 character at the start of the bytes, with its code point;
// nothing when the bytes do not start one (an overlong form, a surrogate, a code point past
// U+10FFFF, a cut-off character, or a lone byte of 80h-FFh, which is code page 437 text).
std::optional<std::size_t> Utf8Character(std::string_view bytes, char32_t& codePoint);

// True when every byte of 80h-FFh in the text belongs to a well-formed UTF-8 character.
bool IsValidUtf8(std::string_view text);

}  // namespace util
