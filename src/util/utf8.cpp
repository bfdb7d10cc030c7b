/*
 * Decodes one multi-byte character at a time and checks whole texts by stepping from one character
 * to the next.
 */
#include "util/utf8.h"

namespace util {

// ASCII leads yield nothing too, so callers handle bytes below 80h themselves. The code point may
// be partly written on failure and counts only when a length is returned.
std::optional<std::size_t> Utf8Character(std::string_view bytes, char32_t& codePoint) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t smallest = 0;
  // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: C3 A9 gives 3, then 3 * 64 + 29h = E9h.
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  // The lead ranges alone let through E0 80 80 (overlong), ED A0 80 (a surrogate) and F4 90 80 80
  // (110000h).
  if (codePoint < smallest || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t codePoint = 0;
    const std::optional<std::size_t> length = Utf8Character(text.substr(at), codePoint);
    if (!length) return false;
    at += *length;
  }
  return true;
}

}  // namespace util
