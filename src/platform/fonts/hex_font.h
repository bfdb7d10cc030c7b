#pragma once

#include <set>
#include <string_view>

#include "platform/fonts/glyph.h"

namespace platform {

// The 8 x 16 glyphs of a font in the .hex text form of GNU Unifont ("263A:" and 32 hex digits,
// a line each) whose code points are wanted. Lines of other forms (the double-width 16 x 16
// glyphs, comments, damage) are passed over.
GlyphsByCodePoint ReadHexFont(std::string_view text, const std::set<char32_t>& wanted);

}  // namespace platform
