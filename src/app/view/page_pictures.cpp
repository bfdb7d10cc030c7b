#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/view/page_raster.h"
#include "app/view/page_sink.h"
#include "app/view/replaced_name.h"
#include "platform/files/dos_errors.h"
#include "platform/files/file_checks.h"
#include "platform/files/file_replace.h"
#include "platform/files/own_streams.h"
#include "platform/files/path_text.h"
#include "platform/files/run_error.h"
#include "platform/pc/pc_palette.h"
#include "platform/pictures/png_encoder.h"
#include "platform/pictures/system_fonts.h"

namespace app {

PageSinkMaker MakePagePictures;  // listed in view_outputs.cpp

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

// Writes each page as a 640 x 400 PNG picture beside the screen file as soon as it is read,
// NEWS.ANS giving NEWS-1.png, NEWS-2.png and so on (a stream's pictures in the current folder,
// named after it; a name mark goes after the name, NEWS-ascii-1.png), each whole and renamed into
// place as it lands; at the end, a report of the glyphs no font had.
class PagePictures final : public PageSink {
 public:
  explicit PagePictures(const ShownScreen& screen) : screen_(screen) {}

  // A file that can seek has its pages counted first, so that every name is checked before the
  // first picture; a stream's names are checked each before its own picture.
  void Begin(const PagesAhead& pagesAhead) override {
    knownPages_ = pagesAhead();
    font_ = platform::LoadSystemCp437Font();
    if (knownPages_) {
      for (std::size_t number = 1; number <= *knownPages_; ++number) {
        CheckNameToReplace(PictureFileName(screen_.fileName, screen_.nameMark, number));
      }
    }
  }

  LandedFiles Page(const platform::ScreenBuffer& page, std::size_t number) override {
    const std::string name = PictureFileName(screen_.fileName, screen_.nameMark, number);
    if (!knownPages_) CheckNameToReplace(name);
    const std::vector<std::uint8_t> pixels = PagePixels(page, font_);
    const auto png =
        platform::EncodePng({kPictureWidth, kPictureHeight, pixels, platform::kPcPalette});
    if (!png) throw platform::RunError(platform::DosError::kDiskWriteError, name);
    // Every picture goes into the same folder: one sweep for leftovers is enough.
    platform::WriteFileUnderName(
        name, *png, number == 1 ? platform::LeftoverSweep::kSweep : platform::LeftoverSweep::kSkip)
        .OrEndRun();
    return {name};
  }

  LandedFiles End() override { return {}; }

  std::string EndReport() const override { return MissingGlyphsReport(font_.missing); }

 private:
  ShownScreen screen_;
  std::optional<std::size_t> knownPages_;
  platform::Cp437Font font_;
};

}  // namespace

std::unique_ptr<PageSink> MakePagePictures(const ShownScreen& screen) {
  return std::make_unique<PagePictures>(screen);
}

}  // namespace app
