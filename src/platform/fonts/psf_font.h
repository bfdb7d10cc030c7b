#pragma once

#include <optional>
#include <string_view>

#include "platform/fonts/glyph.h"

namespace platform {

// A console font's Unicode table lists first the character a glyph was drawn for, then the
// characters it stands in for where the font has no glyph of their own (the single line for
// the double line, the arrow for the triangle).
enum class StandIns { kKept, kLeftOut };

// The 8 x 16 glyphs of a Linux console font in PSF version 1 (the bytes after decompression),
// by the code points of its Unicode table, with or without the stand-ins. Nothing when the
// bytes are not such a font: another size, no Unicode table, or cut short.
std::optional<GlyphsByCodePoint> ReadPsfFont(std::string_view bytes,
                                             StandIns standIns = StandIns::kKept);

}  // namespace platform
