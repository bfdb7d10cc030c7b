/*
 * Splits the news bytes into lines and collects findings with line and column counted from 1.
 * CheckNewsText finds the line ends and passes each line to NewsScanner::ScanLine, which tests its
 * bytes, its encoding and its length. Findings about the whole file, such as bytes after the end
 * mark or a short last block, are added after the loop. Take moves the list out, so it has to come
 * last.
 */
#include "app/news_check.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/news_block.h"
#include "platform/cp437.h"
#include "util/utf8.h"

namespace app {
namespace {

constexpr char kEscape = '\x1B';
constexpr char kEndOfFile = 26;
constexpr std::size_t kBlockLines = 10;
// What the frame shows of a subject: the ASCII page's field (the ANSI page runs over its frame
// one column later).
constexpr std::size_t kSubjectShown = 51;
// ScanLine's message spells out this 80 again, and the last-block message writes 10 for
// kBlockLines, so those texts must change along with the constants.
constexpr std::size_t kTextKept = 80;

// The digits are a minimum: 7 with two digits gives "07", while 1F600h with four still gives
// "1F600".
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// A line counts as UTF-8 when it has characters of two or more bytes and every byte of 80h-FFh
// belongs to one: code page 437 text (box lines, accents) seldom reads so.
bool IsUtf8Line(std::string_view line) {
  bool multiByte = false;
  for (std::size_t at = 0; at < line.size();) {
    if (static_cast<unsigned char>(line[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t codePoint = 0;
    const std::optional<std::size_t> length = util::Utf8Character(line.substr(at), codePoint);
    if (!length) return false;
    multiByte = true;
    at += *length;
  }
  return multiByte;
}

// The length of the escape sequence at the start of the bytes: ESC [ parameters final, or ESC
// and one byte.
std::size_t EscapeSequenceLength(std::string_view bytes) {
  // An ESC that is the line's last byte is a sequence of length 1.
  if (bytes.size() < 2) return bytes.size();
  if (bytes[1] != '[') return 2;
  std::size_t at = 2;
  while (at < bytes.size() && bytes[at] >= 0x20 && bytes[at] <= 0x3F) ++at;
  // For ESC [ 1 ; 3 1 m the loop stops at index 6, the final byte, and the length is 7. A sequence
  // cut off by the line's end has no final byte, so the length is held to what is there.
  return std::min(at + 1, bytes.size());
}

// One scanner serves a whole file, since the findings and the once-only convert hint carry over
// from line to line. It keeps only a view of the file name, which must outlive it; each finding
// gets its own copy.
class NewsScanner {
 public:
  explicit NewsScanner(std::string_view fileName) : fileName_(fileName) {}

  void ScanLine(std::string_view line, int lineNumber, bool subject) {
    const std::size_t before = findings_.size();
    ScanBytes(line, lineNumber);
    if (IsUtf8Line(line)) ScanUtf8(line, lineNumber);
    // Lengths are in bytes, so a two-byte UTF-8 character uses two of the 51. A subject of exactly
    // 51 passes; one of 52 is reported at column 52.
    if (subject && line.size() > kSubjectShown) {
      Add(lineNumber, kSubjectShown + 1,
          "subject of " + std::to_string(line.size()) + " characters: the frame shows " +
              std::to_string(kSubjectShown) + ", the rest runs over the frame of the ANSI screen " +
              "and is cut from the ASCII screen");
    }
    if (!subject && line.size() > kTextKept) {
      Add(lineNumber, kTextKept + 1,
          "text line of " + std::to_string(line.size()) + " characters: columns " +
              std::to_string(kTextKept + 1) + " to " + std::to_string(line.size()) +
              " are lost (a text line keeps 80)");
    }
    // The tests run one after another, so a tab at column 90 is found before the overlong text at
    // column 81; sorting puts 81 first. Starting at before leaves earlier lines alone, and a
    // stable sort keeps the order of the tests within one column.
    std::stable_sort(
        findings_.begin() + static_cast<std::ptrdiff_t>(before), findings_.end(),
        [](const CheckFinding& a, const CheckFinding& b) { return a.column < b.column; });
  }

  void Add(int line, std::size_t column, std::string message) {
    findings_.push_back(
        {std::string(fileName_), line, static_cast<int>(column), std::move(message)});
  }

  std::vector<CheckFinding> Take() { return std::move(findings_); }

 private:
  void ScanBytes(std::string_view line, int lineNumber) {
    for (std::size_t at = 0; at < line.size();) {
      const char byte = line[at];
      if (byte == kEscape) {
        const std::size_t length = EscapeSequenceLength(line.substr(at));
        Add(lineNumber, at + 1,
            "escape sequence \"ESC" + std::string(line.substr(at + 1, length - 1)) +
                "\" acts on callers' terminals");
        // Stepping over the whole sequence keeps a control byte inside it from being reported a
        // second time.
        at += length;
        continue;
      }
      if (byte == '\t') {
        Add(lineNumber, at + 1,
            "tab: callers' terminals move to their next tab stop, the ASCII screen keeps one "
            "column; use blanks");
      } else if (static_cast<unsigned char>(byte) < 0x20) {
        Add(lineNumber, at + 1,
            "control byte " + Hex(static_cast<unsigned char>(byte), 2) +
                "h: callers' terminals (or the board) take it as a control, not as text");
      }
      ++at;
    }
  }

  void ScanUtf8(std::string_view line, int lineNumber) {
    for (std::size_t at = 0; at < line.size();) {
      char32_t codePoint = 0;
      const std::optional<std::size_t> length = util::Utf8Character(line.substr(at), codePoint);
      // ScanLine calls this only after IsUtf8Line has accepted every byte from 80h up, so a
      // position without a length is a plain ASCII byte.
      if (!length) {
        ++at;
        continue;
      }
      const std::string seen(line.substr(at, *length));
      // For U+00E9 the byte meant is 82h, while the bytes seen are C3h A9h; the message quotes
      // both as raw bytes.
      const std::optional<std::uint8_t> meant = platform::Cp437FromCodePoint(codePoint);
      std::string message = "UTF-8 text: U+" + Hex(static_cast<unsigned>(codePoint), 4);
      if (meant) message += std::string(" \"") + static_cast<char>(*meant) + '"';
      message += " reaches callers as \"" + seen + '"';
      if (!meant) message += ", and code page 437 has no such character";
      if (!convertHintGiven_) {
        message += "; convert the file: iconv -f UTF-8 -t CP437 " + std::string(fileName_) +
                   " > news.cp437 && mv news.cp437 " + std::string(fileName_);
        convertHintGiven_ = true;
      }
      Add(lineNumber, at + 1, std::move(message));
      at += *length;
    }
  }

  std::string_view fileName_;
  std::vector<CheckFinding> findings_;
  bool convertHintGiven_ = false;
};

}  // namespace

std::vector<CheckFinding> CheckNewsText(std::string_view bytes, std::string_view fileName) {
  NewsScanner scanner(fileName);
  std::size_t lines = 0;
  std::size_t at = 0;
  // A line end at the very end of the file starts no further line, so "a" CR LF counts as one
  // line, not two.
  while (at < bytes.size() && bytes[at] != kEndOfFile) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' &&
           bytes[end] != kEndOfFile) {
      ++end;
    }
    ++lines;
    scanner.ScanLine(bytes.substr(at, end - at), static_cast<int>(lines),
                     (lines - 1) % kBlockLines == 0);
    at = end;
    if (at < bytes.size() && bytes[at] == '\r') ++at;
    // Takes the LF of a CR LF pair or a lone LF, but just one, so a second LF in a row makes an
    // empty line.
    if (at < bytes.size() && bytes[at] == '\n' && (at == end || bytes[at - 1] == '\r')) ++at;
  }
  // True only when the loop stopped at byte 26 with more behind it; as the file's last byte it
  // goes unreported.
  if (at + 1 < bytes.size()) {
    // Where byte 26 stands: after the last line read, or inside a line.
    const std::size_t lineStart = bytes.find_last_of("\r\n", at == 0 ? 0 : at - 1);
    const bool atLineStart = at == 0 || bytes[at - 1] == '\r' || bytes[at - 1] == '\n';
    const std::size_t column =
        atLineStart ? 1 : at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    scanner.Add(static_cast<int>(atLineStart ? lines + 1 : lines), column,
                "byte 26 ends the news file here: the " + std::to_string(bytes.size() - at - 1) +
                    " bytes after it are never read");
  }
  // This also holds when byte 26 is the first byte, whatever follows it.
  if (lines == 0) {
    scanner.Add(1, 1, "the news file is empty: it gives one empty page");
  } else if (lines % kBlockLines != 0) {
    const std::size_t kept = lines % kBlockLines;
    scanner.Add(static_cast<int>(lines - kept + 1), 1,
                "the last block has " + std::to_string(kept) +
                    " of its 10 lines (a subject and nine text lines): is a line missing or one "
                    "too many before it?");
  }
  return scanner.Take();
}

}  // namespace app
