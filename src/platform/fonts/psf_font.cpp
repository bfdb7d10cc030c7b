#include "platform/fonts/psf_font.h"

#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::size_t kHeaderSize = 4;
constexpr std::uint8_t kMode512Glyphs = 0x01;
constexpr std::uint8_t kModeHasTable = 0x02;
constexpr std::uint8_t kModeHasSequences = 0x04;
// In the Unicode table: the end of a glyph's entries, and the start of a sequence of code
// points (combining forms, which a text cell never needs).
constexpr std::uint16_t kEndOfGlyph = 0xFFFF;
constexpr std::uint16_t kStartOfSequence = 0xFFFE;

std::uint8_t ByteAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

}  // namespace

std::optional<GlyphsByCodePoint> ReadPsfFont(std::string_view bytes, StandIns standIns) {
  if (bytes.size() < kHeaderSize || ByteAt(bytes, 0) != kMagic0 || ByteAt(bytes, 1) != kMagic1) {
    return std::nullopt;
  }
  const std::uint8_t mode = ByteAt(bytes, 2);
  const std::size_t glyphBytes = ByteAt(bytes, 3);
  if (glyphBytes != kGlyphHeight || (mode & (kModeHasTable | kModeHasSequences)) == 0) {
    return std::nullopt;
  }
  const std::size_t glyphCount = (mode & kMode512Glyphs) != 0 ? 512 : 256;
  std::size_t tableAt = kHeaderSize + glyphCount * glyphBytes;
  if (bytes.size() < tableAt) return std::nullopt;

  GlyphsByCodePoint glyphs;
  for (std::size_t index = 0; index < glyphCount; ++index) {
    Glyph glyph{};
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      glyph[row] = ByteAt(bytes, kHeaderSize + index * glyphBytes + row);
    }
    bool inSequence = false;
    bool first = true;
    for (;;) {
      if (tableAt + 2 > bytes.size()) return std::nullopt;
      const auto value =
          static_cast<std::uint16_t>(ByteAt(bytes, tableAt) | (ByteAt(bytes, tableAt + 1) << 8));
      tableAt += 2;
      if (value == kEndOfGlyph) break;
      if (value == kStartOfSequence) inSequence = true;
      // A code point drawn by two glyphs keeps the first.
      if (!inSequence && (first || standIns == StandIns::kKept)) glyphs.emplace(value, glyph);
      first = false;
    }
  }
  return glyphs;
}

}  // namespace platform
