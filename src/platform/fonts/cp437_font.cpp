/*
 * Builds the glyph table by turning each byte into its code point and asking the block rules
 * first, then the fonts in order. Cp437CodePointsLacking asks the same sources, so for the same
 * fonts it names just the code points that BuildCp437Font would draw as a box.
 */
#include "platform/fonts/cp437_font.h"

#include <optional>

#include "platform/fonts/block_glyphs.h"
#include "util/cp437.h"

namespace platform {
namespace {

// A box inside the cell, a pixel in from its sides, for a glyph that no font has.
constexpr Glyph kMissingGlyphBox{0x00, 0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42,
                                 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00, 0x00};

// The first font with the code point wins, so the order of the span is the preference.
std::optional<Glyph> FontGlyph(std::span<const GlyphsByCodePoint> fonts, char32_t codePoint) {
  for (const GlyphsByCodePoint& font : fonts) {
    if (const auto found = font.find(codePoint); found != font.end()) return found->second;
  }
  return std::nullopt;
}

}  // namespace

std::set<char32_t> Cp437CodePoints() {
  std::set<char32_t> codePoints;
  for (int byte = 0; byte < 256; ++byte)
    codePoints.insert(util::Cp437Glyph(static_cast<std::uint8_t>(byte)));
  return codePoints;
}

std::set<char32_t> Cp437CodePointsLacking(std::span<const GlyphsByCodePoint> fonts) {
  std::set<char32_t> lacking;
  for (const char32_t codePoint : Cp437CodePoints()) {
    if (!RuleDrawnGlyph(codePoint) && !FontGlyph(fonts, codePoint)) lacking.insert(codePoint);
  }
  return lacking;
}

Cp437Font BuildCp437Font(std::span<const GlyphsByCodePoint> fontsByPreference) {
  Cp437Font font;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t codePoint = util::Cp437Glyph(static_cast<std::uint8_t>(byte));
    std::optional<Glyph> glyph = RuleDrawnGlyph(codePoint);
    if (!glyph) glyph = FontGlyph(fontsByPreference, codePoint);
    // The box fills the table entry, so `missing` is the only record that no source had the glyph.
    // Its bytes are in ascending order.
    if (!glyph) {
      glyph = kMissingGlyphBox;
      font.missing.push_back(static_cast<std::uint8_t>(byte));
    }
    font.glyphs[byte] = *glyph;
  }
  return font;
}

}  // namespace platform
