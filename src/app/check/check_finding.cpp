/*
 * Gives findings their printed form: a fixed name for each kind, and one line joining place and
 * message.
 */
#include "app/check/check_finding.h"

#include <array>

namespace app {
namespace {

// Indexed by the enum's value, so the order must match FindingKind; a missing name would read as
// empty.
constexpr std::array<std::string_view, kFindingKinds> kKindNames{
    "configuration", "unreadable file",  "control byte",    "escape sequence",
    "tab",           "UTF-8 text",       "long subject",    "long text line",
    "byte 26",       "short last block", "empty news file",
};

}  // namespace

std::string_view FindingKindName(FindingKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::string FindingLine(const CheckFinding& finding) {
  return finding.file + ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column) +
         ": " + finding.message;
}

}  // namespace app
