#include "app/page_pictures.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/page_raster.h"
#include "platform/dos_files.h"
#include "platform/pc_palette.h"
#include "platform/png_encoder.h"
#include "platform/run_error.h"
#include "platform/system_fonts.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

// NEWS.ANS's page 2 is NEWS-2.png, in the folder of NEWS.ANS.
std::string PictureFileName(std::string_view screenFileName, std::size_t pageNumber) {
  const std::filesystem::path screen(screenFileName);
  return (screen.parent_path() /
          (screen.stem().string() + "-" + std::to_string(pageNumber) + ".png"))
      .string();
}

// Names the bytes whose glyphs no font file had, as two hex digits each.
std::string MissingGlyphsReport(const std::vector<std::uint8_t>& missing) {
  if (missing.empty()) return {};
  std::string report = "tidewell: no font file has the glyph of byte";
  for (const std::uint8_t byte : missing) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", byte);
    report += hex;
  }
  return report + " (drawn as a box; the unifont package has them)";
}

}  // namespace

void WritePagePictures(const NextPage& nextPage, std::string_view screenFileName) {
  const platform::Cp437Font font = platform::LoadSystemCp437Font();
  const auto out = platform::StandardOutputBytes();
  for (std::size_t number = 1; const auto page = nextPage(); ++number) {
    const std::string name = PictureFileName(screenFileName, number);
    const std::vector<std::uint8_t> pixels = PagePixels(*page, font);
    const auto png =
        platform::EncodePng({kPictureWidth, kPictureHeight, pixels, platform::kPcPalette});
    if (!png) throw platform::RunError(platform::kDiskWriteError, name);
    // Every picture goes into the same folder: one sweep for leftovers is enough.
    const auto file = platform::ReplaceFile(
        name, number == 1 ? platform::LeftoverSweep::kSweep : platform::LeftoverSweep::kSkip);
    file->Write(*png);
    file->Close();
    out->Write("wrote " + name + "\n");
  }
  out->Close();
  runenv::EndProgram(0, MissingGlyphsReport(font.missing));
}

}  // namespace app
