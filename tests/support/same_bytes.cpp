/*
 * Compares two byte views and, when they differ, builds a failure message with an escaped excerpt
 * of each side around the same offset.
 */
#include "same_bytes.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace testkit {

namespace {

constexpr std::size_t kShownAround = 24;

// Bytes as C escapes, so that control bytes and CP437 bytes stay readable in a report.
std::string Excerpt(std::string_view bytes, std::size_t at) {
  // A difference at offset 100 shows bytes 76 to 123; at offset 10 the window starts at 0 and runs
  // to byte 47.
  const std::size_t from = at > kShownAround ? at - kShownAround : 0;
  const std::string_view part = bytes.substr(std::min(from, bytes.size()), 2 * kShownAround);
  std::string text;
  for (const char ch : part) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      text += ch;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      text += escaped;
    }
  }
  return "\"" + text + "\"";
}

}  // namespace

::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // The four-iterator form stops at the shorter end, so when one text is a prefix of the other the
  // offset is the shorter size.
  const auto [actualEnd, expectedEnd] =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const auto at = static_cast<std::size_t>(actualEnd - actual.begin());
  return ::testing::AssertionFailure()
         << "sizes " << actual.size() << " and " << expected.size() << " (expected), first "
         << "difference at offset " << at << ": " << Excerpt(actual, at) << " against "
         << Excerpt(expected, at);
}

}  // namespace testkit
