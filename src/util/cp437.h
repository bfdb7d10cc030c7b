#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Code page 437: every byte as the glyph the PC shows for it.
namespace util {

// The Unicode code point of the glyph for a byte (0x01 is U+263A, 0xC4 is U+2500).
char32_t Cp437Glyph(std::uint8_t byte);
// The glyph of the byte as UTF-8, appended to the text.
void AppendGlyphUtf8(std::string& text, std::uint8_t byte);
// The bytes shown as their glyphs in UTF-8.
std::string GlyphsToUtf8(std::string_view cp437);
// The byte of code page 437 whose glyph is the code point, for typed text: ASCII and the
// characters of 80h to FFh. Nothing for a code point that the code page lacks.
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t codePoint);

}  // namespace util
