/*
 * Turns a page of character cells into a flat array with one byte per pixel, holding a colour
 * number rather than a real colour, so the palette is left to the caller. Each cell supplies its
 * two colours and its glyph, and its block of pixels is written straight to its place in the
 * picture.
 */
#include "app/view/page_raster.h"

#include "platform/pc/pc_colors.h"

namespace app {
namespace {

constexpr std::uint8_t kLeftmostPixel = 0x80;

}  // namespace

std::vector<std::uint8_t> PagePixels(const platform::ScreenBuffer& page,
                                     const platform::Cp437Font& font) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell& cell = page.At(column, row);
      const std::uint8_t foreground = cell.attribute & platform::kForegroundBits;
      std::uint8_t background =
          (cell.attribute & platform::kBackgroundBits) >> platform::kBackgroundShift;
      // With iCE colours the blink bit makes the background bright.
      if (page.brightBackgrounds && (cell.attribute & platform::kBlinkBit) != 0) {
        background |= platform::kBrightBit;
      }
      const platform::Glyph& glyph = font.glyphs[cell.character];
      for (int y = 0; y < platform::kGlyphHeight; ++y) {
        // Rows and columns count from 1, pixels from 0: the cell at column 2, row 2 starts at 16 *
        // 640 + 8 = 10248.
        const std::size_t lineStart =
            static_cast<std::size_t>((row - 1) * platform::kGlyphHeight + y) * kPictureWidth +
            (column - 1) * platform::kGlyphWidth;
        for (int x = 0; x < platform::kGlyphWidth; ++x) {
          // The high bit is the left edge, so a glyph byte of 0xC0 lights x = 0 and x = 1.
          const bool lit = (glyph[y] & (kLeftmostPixel >> x)) != 0;
          pixels[lineStart + x] = lit ? foreground : background;
        }
      }
    }
  }
  return pixels;
}

}  // namespace app
