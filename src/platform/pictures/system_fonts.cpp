#include "platform/pictures/system_fonts.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files/byte_reader.h"
#include "platform/files/whole_file.h"
#include "platform/fonts/hex_font.h"
#include "platform/fonts/psf_font.h"
#include "platform/pictures/gzip_bytes.h"
#include "util/buffer_sizes.h"

namespace platform {
namespace {

enum class FontForm { kCompressedPsf, kHex };

struct FontFile {
  const char* path;
  FontForm form;
};

constexpr std::array<FontFile, 3> kFontsByPreference{{
    {"/usr/share/consolefonts/Uni2-VGA16.psf.gz", FontForm::kCompressedPsf},
    {"/usr/share/consolefonts/FullGreek-VGA16.psf.gz", FontForm::kCompressedPsf},
    {"/usr/share/unifont/unifont.hex", FontForm::kHex},
}};

// The wanted glyphs of a .hex font, read a piece at a time and only until all of them are found:
// GNU Unifont is 3.7 MB, and the few glyphs the console fonts lack come early in it.
std::optional<GlyphsByCodePoint> ReadHexFontFile(const char* path, std::set<char32_t> wanted) {
  FileResult<ByteReader> opened = ByteReader::Open(path);
  if (!opened.Ok()) return std::nullopt;
  ByteReader& reader = opened.Value();
  GlyphsByCodePoint glyphs;
  std::string text;
  std::vector<char> piece(util::kFileBufferSize);
  while (!wanted.empty()) {
    const FileResult<std::size_t> got = reader.Read(piece.data(), piece.size());
    if (!got.Ok()) return std::nullopt;
    text.append(piece.data(), got.Value());
    // Whole lines only, but the last line of the file may have no line end.
    const std::size_t lineEnds = got.Value() == 0 ? text.size() : text.rfind('\n') + 1;
    if (lineEnds == 0 && got.Value() != 0) continue;
    for (const auto& [codePoint, glyph] :
         ReadHexFont(std::string_view(text).substr(0, lineEnds), wanted)) {
      glyphs.emplace(codePoint, glyph);
      wanted.erase(codePoint);
    }
    text.erase(0, lineEnds);
    if (got.Value() == 0) break;
  }
  return glyphs;
}

std::optional<GlyphsByCodePoint> ReadFontFile(const FontFile& file,
                                              const std::set<char32_t>& wanted) {
  switch (file.form) {
    case FontForm::kCompressedPsf: {
      FileResult<std::string> read = ReadWholeFile(file.path);
      if (!read.Ok()) return std::nullopt;
      const std::optional<std::string> content = GunzipBytes(read.Value());
      if (!content) return std::nullopt;
      // A stand-in is not the character's glyph: the next font may have the real one.
      return ReadPsfFont(*content, StandIns::kLeftOut);
    }
    case FontForm::kHex:
      return ReadHexFontFile(file.path, wanted);
  }
  return std::nullopt;
}

}  // namespace

Cp437Font LoadSystemCp437Font() {
  std::vector<GlyphsByCodePoint> fonts;
  for (const FontFile& file : kFontsByPreference) {
    // A font is read only for glyphs that those before it lack.
    const std::set<char32_t> lacking = Cp437CodePointsLacking(fonts);
    if (lacking.empty()) break;
    if (auto glyphs = ReadFontFile(file, lacking)) fonts.push_back(std::move(*glyphs));
  }
  return BuildCp437Font(fonts);
}

}  // namespace platform
