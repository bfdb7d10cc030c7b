#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "platform/fonts/glyph.h"

namespace platform {

// A glyph for each of the 256 bytes of code page 437, and the bytes for which no font had one.
struct Cp437Font {
  std::array<Glyph, 256> glyphs{};
  std::vector<std::uint8_t> missing;
};

// The code points of the 256 glyphs of code page 437.
std::set<char32_t> Cp437CodePoints();

// The code points of code page 437 that neither rule nor any of the fonts draws: what a next
// font is still needed for.
std::set<char32_t> Cp437CodePointsLacking(std::span<const GlyphsByCodePoint> fonts);

// Each byte's glyph: drawn by rule where it is a blank, shade or block, else from the first of
// the fonts, in order of preference, that has its code point. A byte that none has is drawn as
// an outlined box, so that it shows, and is listed as missing.
Cp437Font BuildCp437Font(std::span<const GlyphsByCodePoint> fontsByPreference);

}  // namespace platform
