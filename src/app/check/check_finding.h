#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// What a finding is about. CHECK lists a limited number of findings of each kind and counts the
// rest (see FindingReport); a new kind of finding gets a name in FindingKindName.
enum class FindingKind : std::uint8_t {
  kConfiguration,
  kUnreadableFile,
  kControlByte,
  kEscapeSequence,
  kTab,
  kUtf8Text,
  kLongSubject,
  kLongTextLine,
  kEndOfFileByte,
  kShortLastBlock,
  kEmptyNews,
};
inline constexpr std::size_t kFindingKinds = static_cast<std::size_t>(FindingKind::kEmptyNews) + 1;

// How the summary of unlisted findings names the kind: "N more <name> findings not listed".
std::string_view FindingKindName(FindingKind kind);

// One thing that will not reach callers as the sysop wrote it, at a place in a file (1-based;
// wide enough for a file that never ends). The message is code page 437 text, so that it can
// show what a caller sees.
struct CheckFinding {
  std::string file;
  std::int64_t line = 1;
  std::int64_t column = 1;
  std::string message;
  FindingKind kind = FindingKind::kConfiguration;
  bool operator==(const CheckFinding&) const = default;
};

// "FILE:LINE:COLUMN: message", as compilers report.
std::string FindingLine(const CheckFinding& finding);

}  // namespace app
