#pragma once

#include <array>
#include <cstdint>
#include <map>

// A character's picture as the PC's 8 x 16 text font draws it.
namespace platform {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// Sixteen rows of eight pixels, top row first; in each row the leftmost pixel is bit 7.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// The glyphs of a font by the Unicode code point each one draws.
using GlyphsByCodePoint = std::map<char32_t, Glyph>;

}  // namespace platform
