#include <memory>

#include "app/view/view_outputs.h"
#include "caller_terminal/screen_pages.h"
#include "platform/files/file_replace.h"

namespace app {
namespace {

// Each page is written as soon as it is read, so that an endless stream shows pages too.
class PlainTextPages final : public PageSink {
 public:
  LandedFiles Page(const platform::ScreenBuffer& page, std::size_t number) override {
    if (number > 1) out_->Write("\f\n").OrEndRun();
    out_->Write(caller::PageText(page)).OrEndRun();
    out_->Flush().OrEndRun();
    return {};
  }

  LandedFiles End() override {
    out_->Close().OrEndRun();
    return {};
  }

 private:
  std::unique_ptr<platform::ByteSink> out_ = platform::StandardOutputBytes();
};

}  // namespace

std::unique_ptr<PageSink> MakePlainTextPages(const ShownScreen&) {
  return std::make_unique<PlainTextPages>();
}

}  // namespace app
