#include "app/create/screen_outputs.h"

#include <string>

#include "app/create/console_sink.h"
#include "platform/files/file_replace.h"
#include "platform/files/own_streams.h"
#include "platform/pc/machine.h"
#include "platform/pc/surface.h"
#include "platform/signals/signal_hold.h"

namespace app {
namespace {

constexpr int kStandardOutput = 1;

// The program's own stream that a screen name stands for: the standard output for an empty
// name, the stream for /dev/stdout, /dev/fd/N and the like; nothing for a file.
std::optional<int> StreamOf(std::string_view fileName) {
  if (fileName.empty()) return kStandardOutput;
  return platform::OwnStreamDescriptor(fileName);
}

std::unique_ptr<platform::ByteSink> OpenScreen(const platform::Surface& console,
                                               const std::string& fileName) {
  const std::optional<int> stream = StreamOf(fileName);
  if (!stream) return platform::ReplaceFile(fileName).OrEndRun();
  // The terminal that shows the screen takes the bytes as text, so a screen never drives it.
  if (console.Owner().IsTerminal() &&
      (*stream == kStandardOutput || platform::IsTerminalStream(*stream))) {
    return ConsoleBytes(console);
  }
  if (fileName.empty()) return platform::StandardOutputBytes();
  return platform::StreamBytes(*stream, fileName);
}

// True when both screens go to the same stream of the program.
bool SameStream(std::optional<std::string_view> ansiName,
                std::optional<std::string_view> asciiName) {
  if (!ansiName || !asciiName) return false;
  const std::optional<int> ansi = StreamOf(*ansiName);
  return ansi && ansi == StreamOf(*asciiName);
}

}  // namespace

ScreenOutputs::ScreenOutputs(const platform::Surface& console,
                             std::optional<std::string_view> ansiName,
                             std::optional<std::string_view> asciiName) {
  if (ansiName) {
    ansiName_ = *ansiName;
    ansi_ = OpenScreen(console, ansiName_);
    ansiWriter_ = std::make_unique<ScreenWriter>(*ansi_, BehindFor(*ansi_));
  }
  if (asciiName && !SameStream(ansiName, asciiName)) {
    asciiName_ = *asciiName;
    ascii_ = OpenScreen(console, asciiName_);
    asciiWriter_ = std::make_unique<ScreenWriter>(*ascii_, BehindFor(*ascii_));
  }
}

platform::WriteBehind* ScreenOutputs::BehindFor(const platform::ByteSink& sink) {
  if (!sink.WritableOffThread()) return nullptr;
  if (!behind_) behind_ = std::make_unique<platform::WriteBehind>();
  return behind_.get();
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
  // All that can fail or take time comes before the first rename (screens written into their
  // old files are written now), so that the two renames follow each other directly.
  if (ansi_) ansi_->Prepare().OrEndRun();
  if (ascii_) ascii_->Prepare().OrEndRun();
  {
    const platform::EndingSignalsHeld held;
    if (ansi_) ansi_->TakePlace().OrEndRun();
    if (ascii_) ascii_->TakePlace().OrEndRun();
  }
  if (ansi_) ansi_->Close().OrEndRun();
  if (ascii_) ascii_->Close().OrEndRun();
}

std::string ScreenOutputs::SeparatedScreens() const {
  std::string names;
  for (const auto& [sink, name] :
       {std::pair(ansi_.get(), &ansiName_), std::pair(ascii_.get(), &asciiName_)}) {
    if (sink != nullptr && sink->LeftItsOtherNames()) names += (names.empty() ? "" : ", ") + *name;
  }
  return names;
}

}  // namespace app
