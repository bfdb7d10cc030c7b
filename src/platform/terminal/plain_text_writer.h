#pragma once

#include <string_view>

#include "platform/pc/devices.h"

namespace platform {

// The console's text on standard output when no screen is drawn there (a pipe, a file, a
// terminal that cannot position the cursor, or one the run has left for plain text): glyphs as
// UTF-8. The console's own writes keep the bell and the line controls and end the run when
// they are lost; text from a file or a field is every byte a glyph, and what of it is lost is
// lost.
class PlainTextWriter : public TextOutput {
 public:
  void Text(std::string_view cp437) override;
  void Glyphs(std::string_view cp437) override;
  bool ReaderGone() const override;
};

}  // namespace platform
