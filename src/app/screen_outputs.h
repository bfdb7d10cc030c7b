#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/screen_writer.h"
#include "platform/dos_files.h"

namespace app {

// Where the two news screens go in one run. A named screen is written in place of the old file
// when it is closed; an empty name means the standard output stream (shown through the console
// when that is a terminal). Both screens on the standard output share one writer, so that their
// pages follow each other in the order they are written.
class ScreenOutputs {
 public:
  // A screen without a name (nullopt) is not written. The ANSI screen is opened first.
  ScreenOutputs(std::optional<std::string_view> ansiName,
                std::optional<std::string_view> asciiName);

  ScreenWriter& Ansi() { return *ansiWriter_; }
  ScreenWriter& Ascii() { return asciiWriter_ ? *asciiWriter_ : *ansiWriter_; }

  // Completes both screens: all their bytes first, then the ANSI screen, then the ASCII one.
  void Close();

 private:
  std::unique_ptr<platform::ByteSink> ansi_;
  std::unique_ptr<platform::ByteSink> ascii_;
  std::unique_ptr<ScreenWriter> ansiWriter_;
  std::unique_ptr<ScreenWriter> asciiWriter_;  // none when the ASCII screen shares the ANSI one
};

}  // namespace app
