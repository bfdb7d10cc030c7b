#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/check/check_finding.h"

namespace app {

// CHECK lists this many findings of one kind and counts the rest, as a compiler stops listing
// errors past its limit: a file of tabs or control bytes gives a readable report of bounded
// size, and the count stays exact.
inline constexpr std::uint64_t kFindingsListedPerKind = 100;

// CHECK's report as it is found: each finding goes to the listener at once, up to the limit of
// its kind; past that, a finding is only counted, and Finish hands on one finding per kind that
// passed its limit, "N more <kind> findings not listed", at the place of its first unlisted one.
// Holds nothing that grows with the number of findings.
class FindingReport {
 public:
  using Listener = std::function<void(const CheckFinding&)>;

  explicit FindingReport(Listener listen, std::uint64_t listedPerKind = kFindingsListedPerKind);

  void Add(CheckFinding finding);

  // For a finding whose message costs building: the message is made only when it is listed.
  template <class MakeMessage>
  void Add(FindingKind kind, std::string_view file, std::int64_t line, std::int64_t column,
           MakeMessage&& makeMessage) {
    if (Counted(kind, file, line, column)) return;
    Listed({std::string(file), line, column, std::forward<MakeMessage>(makeMessage)(), kind});
  }

  // Hands on the summary of each kind that passed its limit, in the order they passed it.
  void Finish();

  // Every finding added, listed or not.
  std::uint64_t Count() const { return count_; }

 private:
  struct Tally {
    std::uint64_t found = 0;
    CheckFinding firstUnlisted;
  };

  // Counts the finding; true when it is past its kind's limit (and so not to be listed).
  bool Counted(FindingKind kind, std::string_view file, std::int64_t line, std::int64_t column);
  void Listed(const CheckFinding& finding) { listen_(finding); }

  Listener listen_;
  std::uint64_t listedPerKind_;
  std::uint64_t count_ = 0;
  std::array<Tally, kFindingKinds> tallies_{};
  std::vector<FindingKind> passedLimit_;  // at most one entry per kind
};

}  // namespace app
