/*
 * Turns a configured file name into UTF-8, passing valid UTF-8 through whole and otherwise
 * converting byte by byte.
 */
#include "platform/files/file_system_name.h"

#include <cstdint>

#include "util/cp437.h"
#include "util/utf8.h"

namespace platform {

std::string FileSystemName(std::string_view configured) {
  if (util::IsValidUtf8(configured)) return std::string(configured);
  std::string name;
  // A code page 437 glyph takes at most three bytes in UTF-8.
  name.reserve(configured.size() * 3);
  for (const char ch : configured) {
    if (static_cast<std::uint8_t>(ch) < 0x80) {
      name += ch;
    } else {
      util::AppendGlyphUtf8(name, static_cast<std::uint8_t>(ch));
    }
  }
  return name;
}

}  // namespace platform
