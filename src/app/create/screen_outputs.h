#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/create/screen_writer.h"
#include "platform/files/byte_sink.h"
#include "platform/files/write_behind.h"
#include "platform/pc/surface.h"

namespace app {

// Where the two news screens go in one run. A named screen is written in place of the old file
// when it is closed; an empty name means the standard output stream, and names such as
// /dev/stdout or /dev/fd/N the program's own streams (shown through the console when that is the
// terminal showing the screen). Both screens on the same stream share one writer, so that their
// pages follow each other in the order they are written. Screens that are files on disk are
// written on a thread of their own while the pages that follow are laid out. The names are as
// the file system sees them (ScreenFileNames).
class ScreenOutputs {
 public:
  // A screen without a name (nullopt) is not written. The ANSI screen is opened first. A screen
  // on the terminal showing the run is written on the console of the run's surface.
  ScreenOutputs(const platform::Surface& console, std::optional<std::string_view> ansiName,
                std::optional<std::string_view> asciiName);

  ScreenWriter& Ansi() { return *ansiWriter_; }
  ScreenWriter& Ascii() { return asciiWriter_ ? *asciiWriter_ : *ansiWriter_; }

  // Completes both screens: all their bytes first, then the ANSI screen, then the ASCII one.
  void Close();

  // After Close: the names of the screens written in place as files of their own that the old
  // files' other names no longer reach (an overlay copied them up), comma-separated; empty when
  // there are none.
  std::string SeparatedScreens() const;

 private:
  std::string ansiName_;
  std::string asciiName_;
  std::unique_ptr<platform::ByteSink> ansi_;
  std::unique_ptr<platform::ByteSink> ascii_;
  std::unique_ptr<ScreenWriter> ansiWriter_;
  std::unique_ptr<ScreenWriter> asciiWriter_;  // none when the ASCII screen shares the ANSI one
  // Both screens' batches in the order they are made, so that a failure is the one that writing
  // them in turn would meet; declared last, so that it is done before anything it writes.
  std::unique_ptr<platform::WriteBehind> behind_;

  platform::WriteBehind* BehindFor(const platform::ByteSink& sink);
};

}  // namespace app
