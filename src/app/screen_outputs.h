#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos_files.h"

namespace app {

// Where the two news screens go in one run. A named screen is written in place of the old file
// when it is closed; an empty name means the standard output stream (shown through the console
// when that is a terminal). Both screens to the standard output share one stream, so that their
// pages follow each other in the order they are written.
class ScreenOutputs {
 public:
  // A screen without a name (nullopt) is not written. The ANSI screen is opened first.
  ScreenOutputs(std::optional<std::string_view> ansiName,
                std::optional<std::string_view> asciiName);

  platform::ByteSink* Ansi() { return ansi_.get(); }
  platform::ByteSink* Ascii() { return ascii_ ? ascii_.get() : shared_; }

  // Completes both screens, the ANSI screen first.
  void Close();

 private:
  std::unique_ptr<platform::ByteSink> ansi_;
  std::unique_ptr<platform::ByteSink> ascii_;
  platform::ByteSink* shared_ = nullptr;  // the ANSI stream, when the ASCII screen shares it
};

}  // namespace app
