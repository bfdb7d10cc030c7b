#include "app/create/screen_outputs.h"

#include <string>

#include "app/create/console_sink.h"
#include "platform/files/file_replace.h"
#include "platform/files/file_system_name.h"
#include "platform/files/own_streams.h"
#include "platform/pc/machine.h"

namespace app {
namespace {

constexpr int kStandardOutput = 1;

// The program's own stream that a screen name stands for: the standard output for an empty
// name, the stream for /dev/stdout, /dev/fd/N and the like; nothing for a file.
std::optional<int> StreamOf(std::string_view fileName) {
  if (fileName.empty()) return kStandardOutput;
  return platform::OwnStreamDescriptor(fileName);
}

std::unique_ptr<platform::ByteSink> OpenScreen(std::string_view name) {
  const std::string fileName = platform::FileSystemName(name);
  const std::optional<int> stream = StreamOf(fileName);
  if (!stream) return platform::ReplaceFile(fileName).OrEndRun();
  // The terminal that shows the screen takes the bytes as text, so a screen never drives it.
  if (platform::TheMachine().IsTerminal() &&
      (*stream == kStandardOutput || platform::IsTerminalStream(*stream))) {
    return ConsoleBytes();
  }
  if (fileName.empty()) return platform::StandardOutputBytes();
  return platform::StreamBytes(*stream, fileName);
}

// True when both screens go to the same stream of the program.
bool SameStream(std::optional<std::string_view> ansiName,
                std::optional<std::string_view> asciiName) {
  if (!ansiName || !asciiName) return false;
  const std::optional<int> ansi = StreamOf(platform::FileSystemName(*ansiName));
  return ansi && ansi == StreamOf(platform::FileSystemName(*asciiName));
}

}  // namespace

ScreenOutputs::ScreenOutputs(std::optional<std::string_view> ansiName,
                             std::optional<std::string_view> asciiName) {
  if (ansiName) {
    ansi_ = OpenScreen(*ansiName);
    ansiWriter_ = std::make_unique<ScreenWriter>(*ansi_);
  }
  if (asciiName && !SameStream(ansiName, asciiName)) {
    ascii_ = OpenScreen(*asciiName);
    asciiWriter_ = std::make_unique<ScreenWriter>(*ascii_);
  }
}

void ScreenOutputs::Close() {
  // Every byte is written before either screen takes its old file's place, so that a screen
  // that cannot be written (a full disk) leaves both old files as they were.
  if (ansiWriter_) ansiWriter_->Flush();
  if (asciiWriter_) asciiWriter_->Flush();
  // Both have their room before either changes: a screen written into its old file that does not
  // fit leaves both as they were.
  if (ansi_) ansi_->Reserve().OrEndRun();
  if (ascii_) ascii_->Reserve().OrEndRun();
  if (ansi_) ansi_->Close().OrEndRun();
  if (ascii_) ascii_->Close().OrEndRun();
}

}  // namespace app
