#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Code page 437: every byte as the glyph the PC shows for it.
namespace util {

// The Unicode code point of the glyph for a byte (0x01 is U+263A, 0xC4 is U+2500).
char32_t Cp437Glyph(std::uint8_t byte);
// A glyph's UTF-8 bytes, ready to copy: `size` of the three are used (1 to 3).
struct Utf8Glyph {
  std::array<char, 3> bytes;
  std::uint8_t size;
};
// The UTF-8 bytes of every byte's glyph, by the byte.
const std::array<Utf8Glyph, 256>& Utf8Glyphs();
// The glyph of the byte as UTF-8, appended to the text.
void AppendGlyphUtf8(std::string& text, std::uint8_t byte);
// The bytes shown as their glyphs in UTF-8.
std::string GlyphsToUtf8(std::string_view cp437);
// The byte of code page 437 whose glyph is the code point, for typed text: ASCII and the
// characters of 80h to FFh. Nothing for a code point that the code page lacks.
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t codePoint);

}  // namespace util
