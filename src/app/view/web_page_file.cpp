#include <filesystem>
#include <memory>
#include <system_error>

#include "app/view/page_sink.h"
#include "app/view/replaced_name.h"
#include "app/view/web_page.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_replace.h"
#include "platform/files/name_replace.h"
#include "platform/files/run_error.h"
#include "util/cp437.h"

namespace app {

PageSinkMaker MakeWebPageFile;  // listed in view_outputs.cpp

namespace {

// The web page beside the screen file, named after it and the name mark: NEWS.ANS gives
// NEWS.html, NEWS.ASC with the mark "-ascii" NEWS-ascii.html.
std::string WebPageFileName(std::string_view screenFileName, std::string_view nameMark) {
  const std::filesystem::path screen(screenFileName);
  return (screen.parent_path() / (screen.stem().string() + std::string(nameMark) + ".html"))
      .string();
}

// The title is the board's name, else the screen file's name.
std::string Title(std::string_view screenFileName, std::string_view board) {
  while (!board.empty() && board.back() == ' ') board.remove_suffix(1);
  if (!board.empty()) return util::GlyphsToUtf8(board);
  return std::filesystem::path(screenFileName).filename().string();
}

// Writes the pages as one web page (web_page.h) beside the screen file, a page at a time as they
// are read, so that memory stays flat whatever the screen's size. The file is whole and renamed
// into place as the pictures are, only at the end, where it lands.
class WebPageFile final : public PageSink {
 public:
  explicit WebPageFile(const ShownScreen& screen)
      : screen_(screen), name_(WebPageFileName(screen.fileName, screen.nameMark)) {}

  void Begin(const PagesAhead&) override {
    // A screen named like its page (news.html, also news.HTML) is read, never replaced by what
    // it shows.
    std::error_code unknown;
    if (std::filesystem::equivalent(name_, screen_.fileName, unknown) ||
        platform::SameFile(platform::IdentityOf(name_),
                           platform::IdentityOf(std::string(screen_.fileName)))) {
      throw platform::RunError(platform::DosError::kAccessDenied, name_);
    }
    // Put in place as the pictures are: a link or a pipe of that name is replaced, never
    // followed.
    CheckNameToReplace(name_);
    file_ = platform::ReplaceUnderName(name_, platform::LeftoverSweep::kSweep).OrEndRun();
    file_->Write(WebPageStart(Title(screen_.fileName, screen_.boardName))).OrEndRun();
  }

  LandedFiles Page(const platform::ScreenBuffer& page, std::size_t number) override {
    file_->Write(WebPageScreen(page, page.brightBackgrounds, static_cast<int>(number))).OrEndRun();
    return {};
  }

  LandedFiles End() override {
    file_->Write(WebPageEnd()).OrEndRun();
    file_->Close().OrEndRun();
    return {name_};
  }

 private:
  ShownScreen screen_;
  std::string name_;
  std::unique_ptr<platform::ByteSink> file_;
};

}  // namespace

std::unique_ptr<PageSink> MakeWebPageFile(const ShownScreen& screen) {
  return std::make_unique<WebPageFile>(screen);
}

}  // namespace app
