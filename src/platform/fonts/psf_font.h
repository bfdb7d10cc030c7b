#pragma once

#include <optional>
#include <string_view>

#include "platform/fonts/glyph.h"

namespace platform {

// The 8 x 16 glyphs of a Linux console font in PSF version 1 (the bytes after decompression),
// by the code points of its Unicode table. Nothing when the bytes are not such a font: another
// size, no Unicode table, or cut short.
std::optional<GlyphsByCodePoint> ReadPsfFont(std::string_view bytes);

}  // namespace platform
