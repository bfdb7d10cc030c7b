#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/model/config_file.h"

namespace app {

// A configuration line as it stands in the file, before the reader keeps its first 255 bytes:
// its length in bytes and whether all of it is UTF-8.
struct ConfigLineExtent {
  std::uint64_t bytes = 0;
  bool utf8 = true;
};
using ConfigLineExtents = std::array<ConfigLineExtent, kConfigLines>;

// Measures the first ten lines of a file by the text-file rules (a line ends at CR, one LF after
// it belongs to it, or at a lone LF; byte 26 ends the file), a piece at a time, so that a line of
// any length takes no more memory. A file that cannot be read measures as ten empty lines.
ConfigLineExtents MeasureConfigLines(const std::string& path);

}  // namespace app
