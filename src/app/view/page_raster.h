#pragma once

#include <cstdint>
#include <vector>

#include "platform/fonts/cp437_font.h"
#include "platform/pc/screen_buffer.h"

namespace app {

// A page drawn as the PC's VGA card shows its 80 x 25 text screen: 8 x 16 pixels a cell.
inline constexpr int kPictureWidth = platform::kScreenColumns * platform::kGlyphWidth;
inline constexpr int kPictureHeight = platform::kScreenRows * platform::kGlyphHeight;

// The page's pixels as colour numbers 0 to 15, row by row from the top. A cell's glyph is drawn
// in its foreground colour on its background colour; a blinking cell is drawn as it shows
// while its text is on, or, on a page with bright backgrounds (iCE colours), on its background
// made bright.
std::vector<std::uint8_t> PagePixels(const platform::ScreenBuffer& page,
                                     const platform::Cp437Font& font);

}  // namespace app
