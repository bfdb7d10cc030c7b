/*
 * Counts findings by kind and passes those within the limit to the listener at once; past it a
 * kind keeps only a number and the place where its summary will stand.
 */
#include "app/check/finding_report.h"

namespace app {

FindingReport::FindingReport(Listener listen, std::uint64_t listedPerKind)
    : listen_(std::move(listen)), listedPerKind_(listedPerKind) {}

void FindingReport::Add(CheckFinding finding) {
  if (Counted(finding.kind, finding.file, finding.line, finding.column)) return;
  Listed(finding);
}

bool FindingReport::Counted(FindingKind kind, std::string_view file, std::int64_t line,
                            std::int64_t column) {
  ++count_;
  Tally& tally = tallies_[static_cast<std::size_t>(kind)];
  if (++tally.found <= listedPerKind_) return false;
  // With a limit of 100, the 101st finding alone gets here, so the place stays the first unlisted
  // one and the kind is entered once.
  if (tally.found == listedPerKind_ + 1) {
    tally.firstUnlisted = {std::string(file), line, column, {}, kind};
    passedLimit_.push_back(kind);
  }
  return true;
}

void FindingReport::Finish() {
  for (const FindingKind kind : passedLimit_) {
    Tally& tally = tallies_[static_cast<std::size_t>(kind)];
    const std::uint64_t unlisted = tally.found - listedPerKind_;
    CheckFinding summary = tally.firstUnlisted;
    summary.message = std::to_string(unlisted) + " more " + std::string(FindingKindName(kind)) +
                      (unlisted == 1 ? " finding" : " findings") + " not listed";
    listen_(summary);
  }
  // The tallies stay, so a second Finish repeats no summary.
  passedLimit_.clear();
}

}  // namespace app
