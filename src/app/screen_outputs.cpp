#include "app/screen_outputs.h"

#include <string>

#include "app/console_sink.h"
#include "platform/machine.h"

namespace app {
namespace {

std::unique_ptr<platform::ByteSink> OpenStandardOutput() {
  if (platform::TheMachine().IsTerminal()) return ConsoleBytes();
  return platform::StandardOutputBytes();
}

std::unique_ptr<platform::ByteSink> OpenScreen(std::string_view name) {
  if (name.empty()) return OpenStandardOutput();
  return platform::ReplaceFile(std::string(name));
}

}  // namespace

ScreenOutputs::ScreenOutputs(std::optional<std::string_view> ansiName,
                             std::optional<std::string_view> asciiName) {
  if (ansiName) ansi_ = OpenScreen(*ansiName);
  if (asciiName) {
    if (ansiName && ansiName->empty() && asciiName->empty()) {
      shared_ = ansi_.get();
    } else {
      ascii_ = OpenScreen(*asciiName);
    }
  }
}

void ScreenOutputs::Close() {
  if (ansi_) ansi_->Close();
  if (ascii_) ascii_->Close();
}

}  // namespace app
