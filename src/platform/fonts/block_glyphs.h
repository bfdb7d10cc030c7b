#pragma once

#include <optional>

#include "platform/fonts/glyph.h"

namespace platform {

// The glyphs drawn by rule rather than taken from a font file: the blanks, the three shades
// and the full and half blocks, the way the PC's own text font draws them. Nothing for any
// other code point.
std::optional<Glyph> RuleDrawnGlyph(char32_t codePoint);

}  // namespace platform
