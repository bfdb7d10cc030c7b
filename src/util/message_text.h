#pragma once

#include <string>
#include <string_view>

namespace util {

// A message for standard error that holds names from the configuration or the disk: no byte of
// it may act on the sysop's terminal. Valid UTF-8 stays as it is on disk, with its control
// characters (C0, DEL and the C1 range) shown as the glyphs of their bytes; any other text shows
// every byte as its code page 437 glyph, as the screen does.
std::string MessageText(std::string_view bytes);

}  // namespace util
