/*
 * Parses font text line by line, keeping only wanted code points. ReadHexFont splits off each line
 * and checks the part before the colon, and ParseGlyph turns the rest into rows. A line that fails
 * a check is skipped without ending the read.
 */
#include "platform/fonts/hex_font.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr std::size_t kGlyphDigits = 2 * kGlyphHeight;

std::optional<Glyph> ParseGlyph(std::string_view digits) {
  // Two digits a row for 16 rows make 32; a 64-digit double-width glyph stops here.
  if (digits.size() != kGlyphDigits) return std::nullopt;
  Glyph glyph{};
  for (std::size_t row = 0; row < glyph.size(); ++row) {
    const char* first = digits.data() + 2 * row;
    const auto [end, error] = std::from_chars(first, first + 2, glyph[row], 16);
    // The end check refuses a pair such as "4G", where from_chars succeeds after one digit.
    if (error != std::errc{} || end != first + 2) return std::nullopt;
  }
  return glyph;
}

}  // namespace

GlyphsByCodePoint ReadHexFont(std::string_view text, const std::set<char32_t>& wanted) {
  GlyphsByCodePoint glyphs;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find('\n');
    std::string_view line = text.substr(0, lineEnd);
    // A last line without a newline takes all that is left, which ends the loop.
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::uint32_t codePoint = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + colon, codePoint, 16);
    if (error != std::errc{} || end != line.data() + colon) continue;
    if (!wanted.contains(codePoint)) continue;
    // emplace keeps the first glyph when a code point comes twice.
    if (const auto glyph = ParseGlyph(line.substr(colon + 1))) glyphs.emplace(codePoint, *glyph);
  }
  return glyphs;
}

}  // namespace platform
