#include "platform/pictures/system_fonts.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform/fonts/hex_font.h"
#include "platform/fonts/psf_font.h"
#include "platform/pictures/gzip_bytes.h"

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

std::optional<GlyphsByCodePoint> ReadFontFile(const FontFile& file) {
  FileResult<std::string> read = ReadWholeFile(file.path);
  if (!read.Ok()) return std::nullopt;
  const std::string& bytes = read.Value();
  switch (file.form) {
    case FontForm::kCompressedPsf: {
      const std::optional<std::string> content = GunzipBytes(bytes);
      if (!content) return std::nullopt;
      // A stand-in is not the character's glyph: the next font may have the real one.
      return ReadPsfFont(*content, StandIns::kLeftOut);
    }
    case FontForm::kHex:
      return ReadHexFont(bytes, Cp437CodePoints());
  }
  return std::nullopt;
}

}  // namespace

Cp437Font LoadSystemCp437Font() {
  std::vector<GlyphsByCodePoint> fonts;
  for (const FontFile& file : kFontsByPreference) {
    if (auto glyphs = ReadFontFile(file)) fonts.push_back(std::move(*glyphs));
  }
  return BuildCp437Font(fonts);
}

}  // namespace platform
