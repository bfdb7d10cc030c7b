/*
 * Turns a configured name into UTF-8. A name that is valid UTF-8 as a whole passes unchanged;
 * otherwise ASCII bytes are copied and each byte from 0x80 up goes through AppendGlyphUtf8, so one
 * bad sequence sends all high bytes that way.
 */
#include "platform/file_system_name.h"

#include <cstdint>

#include "platform/cp437.h"

namespace platform {
namespace {

// How many continuation bytes follow a lead byte, and the least code point that needs them (a
// longer form than needed is not valid UTF-8).
struct Lead {
  std::uint8_t mask;
  std::uint8_t value;
  int following;
  char32_t least;
};
constexpr Lead kLeads[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};

bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<std::uint8_t>(text[at++]);
    if (byte < 0x80) continue;
    const Lead* lead = nullptr;
    for (const Lead& candidate : kLeads) {
      if ((byte & candidate.mask) == candidate.value) lead = &candidate;
    }
    // A stray continuation byte such as 0x80 matches no lead, and a sequence cut short by the end
    // of the text is refused before the loop could read past it.
    if (lead == nullptr || text.size() - at < static_cast<std::size_t>(lead->following)) {
      return false;
    }
    // For 0xC3 0xA9 the lead leaves 3, and 3 shifted by six bits plus 0x29 gives 0xE9.
    char32_t code = byte & static_cast<std::uint8_t>(~lead->mask);
    for (int i = 0; i < lead->following; ++i) {
      const auto next = static_cast<std::uint8_t>(text[at++]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < lead->least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string FileSystemName(std::string_view configured) {
  if (IsValidUtf8(configured)) return std::string(configured);
  std::string name;
  name.reserve(configured.size() * 3);
  for (const char ch : configured) {
    if (static_cast<std::uint8_t>(ch) < 0x80) {
      name += ch;
    } else {
      AppendGlyphUtf8(name, static_cast<std::uint8_t>(ch));
    }
  }
  return name;
}

}  // namespace platform
