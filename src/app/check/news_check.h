#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/check/finding_report.h"
#include "app/check/news_line_scan.h"

namespace app {

// Everything in the news file that will not reach callers as written: text lines over 80
// characters, subjects longer than the frame shows, UTF-8 text, control bytes and escape
// sequences, tabs, byte 26 before the end, and a last block shorter than ten lines. The bytes
// come in pieces of any size and are read as CREATE reads them (CR LF, CR or LF ends a line;
// byte 26 ends the file).
//
// A line's findings go to the report when the line has been read, in column order; byte 26 and
// a short last block, which only the end can tell, at Finish. A line is held whole up to
// util::kHeldLineSize bytes. A longer one is taken for UTF-8 or not by its first
// kHeldLineSize bytes, and its findings go to the report as they are found, its length at its
// end: memory stays the same for any file.
class NewsCheck {
 public:
  NewsCheck(std::string_view fileName, FindingReport& report);
  NewsCheck(const NewsCheck&) = delete;
  NewsCheck& operator=(const NewsCheck&) = delete;

  void Feed(std::string_view bytes);
  // The file's end.
  void Finish();

 private:
  void BeginLine();
  void TakeLineBytes(std::string_view bytes);
  void ScanWholeLine(std::string_view line);
  // A line of printable ASCII and nothing else: only its length can be reported.
  void ScanPlainLine(std::int64_t length);
  void StartLongLine();
  void EndLine();
  bool Subject() const;

  std::string fileName_;
  FindingReport& report_;
  NewsLineScan scan_;
  std::int64_t lines_ = 0;
  bool inLine_ = false;
  bool longLine_ = false;
  bool afterCarriageReturn_ = false;  // a line feed next belongs to the line before
  std::int64_t lineLength_ = 0;
  std::string held_;

  bool ended_ = false;  // byte 26 has come
  std::int64_t endLine_ = 0;
  std::int64_t endColumn_ = 0;
  std::uint64_t bytesAfterEnd_ = 0;
};

// The news file's bytes, all in one piece.
void CheckNewsText(std::string_view bytes, std::string_view fileName, FindingReport& report);

}  // namespace app
