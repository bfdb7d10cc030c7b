#include "ui/field_classes.h"

#include <array>
#include <string_view>

#include "util/dos_text.h"
#include "util/text_routines.h"

namespace ui {
namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, 8> kClassCharacters{
    ""sv,
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!\"\x9C$%^&*()_+=-][{]#~@':;?/>.<,|\\ "sv,
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"sv,
    "0123456789"sv,
    "0123456789+-E."sv,
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!\"\x9C$%^&*()_+=-~@/.:\\"sv,
    "-,()0123456789"sv,
    "0123456789+-"sv,
};
// Class 1 also takes every code from 127 up and the control codes, except those that would
// break the configuration file's lines: CR, LF and the end-of-file byte 26.
constexpr std::uint8_t kFreeTextClass = 1;
constexpr std::array<std::uint8_t, 3> kLineBreakingCodes{'\r', '\n', util::kEndOfFileMark};

}  // namespace

AllowedSet AllowedCharacters(std::uint8_t fieldClass) {
  AllowedSet allowed;
  if (fieldClass >= kClassCharacters.size()) return allowed;
  for (const char ch : kClassCharacters[fieldClass]) allowed.set(static_cast<std::uint8_t>(ch));
  if (fieldClass == kFreeTextClass) {
    for (int code = 127; code <= 255; ++code) allowed.set(static_cast<std::size_t>(code));
    for (int code = 1; code <= 31; ++code) allowed.set(static_cast<std::size_t>(code));
    for (const std::uint8_t code : kLineBreakingCodes) allowed.reset(code);
  }
  return allowed;
}

bool IsAccepted(const AllowedSet& allowed, std::uint8_t character) {
  const auto upper = static_cast<std::uint8_t>(util::AsciiUpper(static_cast<char>(character)));
  return allowed.test(upper);
}

}  // namespace ui
