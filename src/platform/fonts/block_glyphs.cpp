#include "platform/fonts/block_glyphs.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr int kHalfHeight = kGlyphHeight / 2;

// A glyph whose even rows are one pattern and odd rows another.
constexpr Glyph Alternating(std::uint8_t evenRow, std::uint8_t oddRow) {
  Glyph glyph{};
  for (int row = 0; row < kGlyphHeight; ++row) glyph[row] = row % 2 == 0 ? evenRow : oddRow;
  return glyph;
}

// A glyph whose rows from firstRow up to (not including) endRow are the pattern.
constexpr Glyph Rows(int firstRow, int endRow, std::uint8_t pattern) {
  Glyph glyph{};
  for (int row = firstRow; row < endRow; ++row) glyph[row] = pattern;
  return glyph;
}

struct RuleDrawn {
  char32_t codePoint;
  Glyph glyph;
};

constexpr std::array<RuleDrawn, 10> kRuleDrawn{{
    {0x0020, Glyph{}},                                // space
    {0x00A0, Glyph{}},                                // no-break space
    {0x2591, Alternating(0x22, 0x88)},                // light shade: a quarter of the pixels
    {0x2592, Alternating(0x55, 0xAA)},                // medium shade: half
    {0x2593, Alternating(0xDD, 0x77)},                // dark shade: three quarters
    {0x2588, Rows(0, kGlyphHeight, 0xFF)},            // full block
    {0x2584, Rows(kHalfHeight, kGlyphHeight, 0xFF)},  // lower half block
    {0x258C, Rows(0, kGlyphHeight, 0xF0)},            // left half block
    {0x2590, Rows(0, kGlyphHeight, 0x0F)},            // right half block
    {0x2580, Rows(0, kHalfHeight, 0xFF)},             // upper half block
}};

}  // namespace

std::optional<Glyph> RuleDrawnGlyph(char32_t codePoint) {
  for (const RuleDrawn& drawn : kRuleDrawn) {
    if (drawn.codePoint == codePoint) return drawn.glyph;
  }
  return std::nullopt;
}

}  // namespace platform
