#include "app/view/web_page_file.h"

#include <filesystem>
#include <system_error>

#include "app/view/replaced_name.h"
#include "app/view/web_page.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_replace.h"
#include "platform/files/name_replace.h"
#include "platform/files/run_error.h"
#include "util/cp437.h"
#include "util/message_text.h"

namespace app {
namespace {

std::string Title(std::string_view screenFileName, std::string_view board) {
  while (!board.empty() && board.back() == ' ') board.remove_suffix(1);
  if (!board.empty()) return util::GlyphsToUtf8(board);
  return std::filesystem::path(screenFileName).filename().string();
}

}  // namespace

std::string WebPageFileName(std::string_view screenFileName, std::string_view nameMark) {
  const std::filesystem::path screen(screenFileName);
  return (screen.parent_path() / (screen.stem().string() + std::string(nameMark) + ".html"))
      .string();
}

WebPageFile::WebPageFile(std::string_view screenFileName, std::string_view boardName,
                         std::string_view nameMark)
    : name_(WebPageFileName(screenFileName, nameMark)) {
  // A screen named like its page (news.html, also news.HTML) is read, never replaced by what it
  // shows.
  std::error_code unknown;
  if (std::filesystem::equivalent(name_, screenFileName, unknown) ||
      platform::SameFile(platform::IdentityOf(name_),
                         platform::IdentityOf(std::string(screenFileName)))) {
    throw platform::RunError(platform::DosError::kAccessDenied, name_);
  }
  // Put in place as the pictures are: a link or a pipe of that name is replaced, never followed.
  CheckNameToReplace(name_);
  file_ = platform::ReplaceUnderName(name_, platform::LeftoverSweep::kSweep).OrEndRun();
  file_->Write(WebPageStart(Title(screenFileName, boardName))).OrEndRun();
}

void WebPageFile::Add(const platform::ScreenBuffer& page) {
  file_->Write(WebPageScreen(page, page.brightBackgrounds, ++pages_)).OrEndRun();
}

void WebPageFile::Finish() {
  file_->Write(WebPageEnd()).OrEndRun();
  file_->Close().OrEndRun();
  const auto out = platform::StandardOutputBytes();
  out->Write("wrote " + util::MessageText(name_) + "\n").OrEndRun();
  out->Close().OrEndRun();
}

}  // namespace app
