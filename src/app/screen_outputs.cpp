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
  if (ansiName) {
    ansi_ = OpenScreen(*ansiName);
    ansiWriter_ = std::make_unique<ScreenWriter>(*ansi_);
  }
  const bool shared = ansiName && asciiName && ansiName->empty() && asciiName->empty();
  if (asciiName && !shared) {
    ascii_ = OpenScreen(*asciiName);
    asciiWriter_ = std::make_unique<ScreenWriter>(*ascii_);
  }
}

void ScreenOutputs::Close() {
  // Every byte is written before either screen takes its old file's place, so that a screen
  // that cannot be written (a full disk) leaves both old files as they were.
  if (ansiWriter_) ansiWriter_->Flush();
  if (asciiWriter_) asciiWriter_->Flush();
  if (ansi_) ansi_->Close();
  if (ascii_) ascii_->Close();
}

}  // namespace app
