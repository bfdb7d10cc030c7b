#include "platform/terminal/plain_text_writer.h"

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/files/run_error.h"
#include "platform/files/write_all.h"
#include "util/cp437.h"

namespace platform {

void PlainTextWriter::Text(std::string_view cp437) {
  std::string text;
  for (const char ch : cp437) {
    if (ch == '\a' || ch == '\b' || ch == '\r' || ch == '\n') {
      text += ch;
    } else {
      util::AppendGlyphUtf8(text, static_cast<std::uint8_t>(ch));
    }
  }
  // The text is what was asked for (a report, a screen's lines): lost, it ends the run as a
  // screen sent to standard output does.
  if (WriteAll(STDOUT_FILENO, text) != 0)
    throw RunError(DosError::kDiskWriteError, "standard output");
}

void PlainTextWriter::Glyphs(std::string_view cp437) {
  std::string text;
  for (const char ch : cp437) util::AppendGlyphUtf8(text, static_cast<std::uint8_t>(ch));
  (void)WriteAll(STDOUT_FILENO, text);
}

bool PlainTextWriter::ReaderGone() const {
  pollfd output{STDOUT_FILENO, 0, 0};
  return poll(&output, 1, 0) == 1 && (output.revents & POLLERR) != 0;
}

}  // namespace platform
