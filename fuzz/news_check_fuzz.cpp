// CHECK's scanner of the news file on any bytes: every finding is at a line and column inside
// the file (or the line after its last one), the findings of a line come in column order (but
// for the length of a line too long to hold, which comes at its end), and the lines in the order
// of the file, except the notes only the end can tell. The findings are the same however the
// bytes are cut into pieces, and a limit per kind lists the first of each kind and counts the
// rest at the first unlisted one.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "app/check/finding_report.h"
#include "app/check/news_check.h"
#include "require.h"

namespace {

using testkit::Require;

using app::CheckFinding;
using app::FindingKind;

struct Collected {
  std::vector<CheckFinding> listed;
  std::uint64_t count = 0;
};

// The findings of the bytes fed in pieces of `pieceSize` (0: all in one piece).
Collected Check(std::string_view bytes, std::size_t pieceSize, std::uint64_t listedPerKind) {
  Collected collected;
  app::FindingReport report(
      [&collected](const CheckFinding& finding) { collected.listed.push_back(finding); },
      listedPerKind);
  app::NewsCheck check("Tidewell.txt", report);
  if (pieceSize == 0) pieceSize = bytes.size() + 1;
  for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
    check.Feed(bytes.substr(at, pieceSize));
  }
  check.Finish();
  report.Finish();
  collected.count = report.Count();
  return collected;
}

bool AtTheEnd(FindingKind kind) {
  return kind == FindingKind::kEndOfFileByte || kind == FindingKind::kShortLastBlock ||
         kind == FindingKind::kEmptyNews;
}

bool LineLength(FindingKind kind) {
  return kind == FindingKind::kLongSubject || kind == FindingKind::kLongTextLine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces and the limit per kind.
  const std::size_t pieceSize = data[0] % 8;
  const std::uint64_t limit = 1 + data[0] / 8 % 4;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const Collected all = Check(bytes, 0, std::numeric_limits<std::uint64_t>::max());
  const std::vector<CheckFinding>& findings = all.listed;
  Require(all.count == findings.size());
  // Each line takes at least one byte, so no finding lies past the bytes plus one line.
  const auto lastLine = static_cast<std::int64_t>(bytes.size()) + 1;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const CheckFinding& finding = findings[i];
    Require(finding.file == "Tidewell.txt" && !finding.message.empty());
    Require(finding.line >= 1 && finding.line <= lastLine);
    Require(finding.column >= 1 && finding.column <= static_cast<std::int64_t>(bytes.size()) + 1);
    if (i > 0 && !AtTheEnd(finding.kind)) {
      const CheckFinding& previous = findings[i - 1];
      Require(!AtTheEnd(previous.kind));
      Require(previous.line < finding.line ||
              (previous.line == finding.line &&
               (previous.column <= finding.column || LineLength(finding.kind))));
    }
  }

  // The same findings in pieces of any size.
  Require(Check(bytes, pieceSize, std::numeric_limits<std::uint64_t>::max()).listed == findings);

  // Under a limit: the first of each kind, the rest counted in one line at the end.
  const Collected limited = Check(bytes, pieceSize, limit);
  Require(limited.count == all.count);
  std::vector<CheckFinding> expected;
  std::vector<std::uint64_t> seen(app::kFindingKinds, 0);
  std::vector<CheckFinding> summaries;
  for (const CheckFinding& finding : findings) {
    const std::uint64_t number = ++seen[static_cast<std::size_t>(finding.kind)];
    if (number <= limit) expected.push_back(finding);
    if (number == limit + 1) summaries.push_back(finding);
  }
  for (CheckFinding& summary : summaries) {
    const std::uint64_t more = seen[static_cast<std::size_t>(summary.kind)] - limit;
    summary.message = std::to_string(more) + " more " +
                      std::string(app::FindingKindName(summary.kind)) +
                      (more == 1 ? " finding" : " findings") + " not listed";
    expected.push_back(summary);
  }
  Require(limited.listed == expected);
  return 0;
}
