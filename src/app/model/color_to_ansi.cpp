/*
 * Maps a configured colour to its escape sequence by linear search in a fixed table, comparing
 * text with text and never parsing a number.
 */
#include "app/model/color_to_ansi.h"

#include <array>
#include <utility>

namespace app {
namespace {

// The numbers follow PC order, so 1 is blue (34) and 4 is red (31); 8 to 15 are the bold forms of
// 0 to 7.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kColorSequences{{
    {"1", "\x1B[0;34m"},
    {"2", "\x1B[0;32m"},
    {"3", "\x1B[0;36m"},
    {"4", "\x1B[0;31m"},
    {"5", "\x1B[0;35m"},
    {"6", "\x1B[0;33m"},
    {"7", "\x1B[0;37m"},
    {"8", "\x1B[1;30m"},
    {"9", "\x1B[1;34m"},
    {"10", "\x1B[1;32m"},
    {"11", "\x1B[1;36m"},
    {"12", "\x1B[1;31m"},
    {"13", "\x1B[1;35m"},
    {"14", "\x1B[1;33m"},
    {"15", "\x1B[1;37m"},
}};

}  // namespace

std::string_view ColorToAnsi(std::string_view colorText) {
  for (const auto& [text, sequence] : kColorSequences) {
    if (text == colorText) return sequence;
  }
  return {};
}

}  // namespace app
