#include "app/view/page_pictures.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/view/page_raster.h"
#include "app/view/replaced_name.h"
#include "platform/files/dos_errors.h"
#include "platform/files/file_checks.h"
#include "platform/files/file_replace.h"
#include "platform/files/own_streams.h"
#include "platform/files/path_text.h"
#include "platform/files/run_error.h"
#include "platform/files/write_all.h"
#include "platform/pc/pc_palette.h"
#include "platform/pictures/png_encoder.h"
#include "platform/pictures/system_fonts.h"
#include "runenv/run_environment.h"
#include "util/message_text.h"

namespace app {
namespace {

// NEWS.ANS's page 2 is NEWS-2.png, in the folder of NEWS.ANS (with the mark "-ascii",
// NEWS-ascii-2.png); the pictures of a stream (/dev/stdin, /dev/fd/3) go to the current folder,
// named after it (stdin-2.png).
std::string PictureFileName(std::string_view screenFileName, std::string_view nameMark,
                            std::size_t pageNumber) {
  const std::filesystem::path screen(screenFileName);
  const bool stream = platform::OwnStreamDescriptor(screenFileName).has_value() ||
                      screenFileName.starts_with("/dev/") || screenFileName.starts_with("/proc/");
  const std::filesystem::path folder = stream ? std::filesystem::path() : screen.parent_path();
  return (folder / (screen.stem().string() + std::string(nameMark) + "-" +
                    std::to_string(pageNumber) + ".png"))
      .string();
}

// Each line as its picture lands, so that a later failure or a signal keeps what was written.
void SayWritten(const std::string& name) {
  if (platform::WriteAll(1, "wrote " + util::MessageText(name) + "\n") != 0) {
    throw platform::RunError(platform::DosError::kDiskWriteError, "standard output");
  }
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

runenv::CommandOutcome WritePagePictures(const NextPage& nextPage, std::string_view screenFileName,
                                         std::optional<std::size_t> knownPages,
                                         std::string_view nameMark) {
  const platform::Cp437Font font = platform::LoadSystemCp437Font();
  // A file that can seek has its pages counted first, so that every name is checked before the
  // first picture; a stream's names are checked each before its own picture.
  if (knownPages) {
    for (std::size_t number = 1; number <= *knownPages; ++number) {
      CheckNameToReplace(PictureFileName(screenFileName, nameMark, number));
    }
  }
  for (std::size_t number = 1; const auto page = nextPage(); ++number) {
    const std::string name = PictureFileName(screenFileName, nameMark, number);
    if (!knownPages) CheckNameToReplace(name);
    const std::vector<std::uint8_t> pixels = PagePixels(*page, font);
    const auto png =
        platform::EncodePng({kPictureWidth, kPictureHeight, pixels, platform::kPcPalette});
    if (!png) throw platform::RunError(platform::DosError::kDiskWriteError, name);
    // Every picture goes into the same folder: one sweep for leftovers is enough.
    platform::WriteFileUnderName(
        name, *png, number == 1 ? platform::LeftoverSweep::kSweep : platform::LeftoverSweep::kSkip)
        .OrEndRun();
    SayWritten(name);
  }
  return {runenv::ExitCode::kDone, MissingGlyphsReport(font.missing)};
}

}  // namespace app
