#include "app/page_pictures.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/page_raster.h"
#include "platform/dos_files.h"
#include "platform/pc_palette.h"
#include "platform/png_encoder.h"
#include "platform/run_error.h"
#include "platform/system_fonts.h"
#include "platform/write_all.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

// NEWS.ANS's page 2 is NEWS-2.png, in the folder of NEWS.ANS; the pictures of a stream
// (/dev/stdin, /dev/fd/3) go to the current folder, named after it (stdin-2.png).
std::string PictureFileName(std::string_view screenFileName, std::size_t pageNumber) {
  const std::filesystem::path screen(screenFileName);
  const bool stream = platform::OwnStreamDescriptor(screenFileName).has_value() ||
                      screenFileName.starts_with("/dev/") || screenFileName.starts_with("/proc/");
  const std::filesystem::path folder = stream ? std::filesystem::path() : screen.parent_path();
  return (folder / (screen.stem().string() + "-" + std::to_string(pageNumber) + ".png")).string();
}

// A name a picture cannot take (a folder of that name, a missing folder) is refused before the
// first picture is written. A file or a symbolic link of that name is replaced.
void CheckPictureName(const std::string& name) {
  struct stat info {};
  if (lstat(name.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      platform::FailFileOperation(EISDIR, platform::FileOperation::kCreate, name);
    return;
  }
  if (errno != ENOENT || !platform::FolderOfNameExists(name)) {
    platform::FailFileOperation(errno == ENOENT ? ENOTDIR : errno, platform::FileOperation::kCreate,
                                name);
  }
}

// Each line as its picture lands, so that a later failure or a signal keeps what was written.
void SayWritten(const std::string& name) {
  if (platform::WriteAll(1, "wrote " + name + "\n") != 0) {
    throw platform::RunError(platform::kDiskWriteError, "standard output");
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

void WritePagePictures(const std::vector<platform::ScreenBuffer>& pages,
                       std::string_view screenFileName) {
  const platform::Cp437Font font = platform::LoadSystemCp437Font();
  for (std::size_t page = 0; page < pages.size(); ++page) {
    CheckPictureName(PictureFileName(screenFileName, page + 1));
  }
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const std::string name = PictureFileName(screenFileName, page + 1);
    const std::vector<std::uint8_t> pixels = PagePixels(pages[page], font);
    const auto png =
        platform::EncodePng({kPictureWidth, kPictureHeight, pixels, platform::kPcPalette});
    if (!png) throw platform::RunError(platform::kDiskWriteError, name);
    platform::WriteFileUnderName(name, *png);
    SayWritten(name);
  }
  runenv::EndProgram(0, MissingGlyphsReport(font.missing));
}

}  // namespace app
