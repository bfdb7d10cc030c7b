#include <array>
#include <memory>
#include <string_view>

#include "app/view/view_outputs.h"
#include "caller_terminal/screen_pages.h"
#include "platform/files/file_replace.h"

namespace app {
namespace {

// Each page is written as soon as it is read, so that an endless stream shows pages too.
class PlainTextPages final : public PageSink {
 public:
  LandedFiles Page(const platform::ScreenBuffer& page, std::size_t number) override {
    // A form feed line between pages, then the page, written in one go.
    std::size_t length = 0;
    if (number > 1) {
      text_[length++] = '\f';
      text_[length++] = '\n';
    }
    length += caller::WritePageText(page, text_.data() + length);
    out_->Write(std::string_view(text_.data(), length)).OrEndRun();
    out_->Flush().OrEndRun();
    return {};
  }

  LandedFiles End() override {
    out_->Close().OrEndRun();
    return {};
  }

 private:
  std::unique_ptr<platform::ByteSink> out_ = platform::StandardOutputBytes();
  std::array<char, 2 + caller::kPageTextRoom> text_;  // the page's text, made anew for each
};

}  // namespace

std::unique_ptr<PageSink> MakePlainTextPages(const ShownScreen&) {
  return std::make_unique<PlainTextPages>();
}

}  // namespace app
