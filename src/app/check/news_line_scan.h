#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/check/finding_report.h"

namespace app {

// One line of the news file, fed in pieces of any size, and what in it will not reach callers
// as written: control bytes, escape sequences, tabs, UTF-8 characters (in a line taken for
// UTF-8) and a subject or text line longer than the screens keep. Its findings go to the report
// in column order as soon as each is complete; only the length of a line whose length is not
// known in advance comes at its end.
class NewsLineScan {
 public:
  NewsLineScan(std::string_view fileName, FindingReport& report)
      : fileName_(fileName), report_(report) {}

  // Starts line `number`. The whole line's length, when known, puts its length finding at its
  // column among the others; without it the finding comes at End.
  void Start(std::int64_t number, bool subject, bool utf8, std::optional<std::int64_t> length);
  void Feed(std::string_view bytes);
  void End();

 private:
  enum class Escape : std::uint8_t { kNone, kAfterEscape, kInParameters };

  void Step(unsigned char byte, std::int64_t column);
  void StepUtf8(unsigned char byte, std::int64_t column);
  void EndEscape();
  void ReportLength(std::int64_t length);
  template <class MakeMessage>
  void Report(FindingKind kind, std::int64_t column, MakeMessage&& makeMessage) {
    if (lengthColumn_ != 0 && column > lengthColumn_) ReportLength(*knownLength_);
    report_.Add(kind, fileName_, line_, column, std::forward<MakeMessage>(makeMessage));
  }

  std::string_view fileName_;
  FindingReport& report_;
  bool convertHintGiven_ = false;

  std::int64_t line_ = 0;
  bool subject_ = false;
  bool utf8_ = false;
  std::optional<std::int64_t> knownLength_;
  std::int64_t lengthColumn_ = 0;  // where the pending length finding stands; 0 when none
  std::int64_t fed_ = 0;

  Escape escape_ = Escape::kNone;
  std::int64_t escapeColumn_ = 0;
  std::string escapeText_;  // the bytes after ESC, as much as a held line has

  std::array<char, 4> character_{};  // a UTF-8 character begun
  std::size_t characterHave_ = 0;
  std::size_t characterLength_ = 0;
  std::int64_t characterColumn_ = 0;
};

}  // namespace app
