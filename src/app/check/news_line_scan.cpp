#include "app/check/news_line_scan.h"

#include <cstdio>

#include "util/buffer_sizes.h"
#include "util/cp437.h"
#include "util/utf8.h"

namespace app {
namespace {

constexpr unsigned char kEscape = 0x1B;
// What the frame shows of a subject: the ASCII page's field (the ANSI page runs over its frame
// one column later).
constexpr std::int64_t kSubjectShown = 51;
constexpr std::int64_t kTextKept = 80;

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The length of the UTF-8 character a lead byte begins; 0 for any other byte.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void NewsLineScan::Start(std::int64_t number, bool subject, bool utf8,
                         std::optional<std::int64_t> length) {
  line_ = number;
  subject_ = subject;
  utf8_ = utf8;
  knownLength_ = length;
  const std::int64_t kept = subject ? kSubjectShown : kTextKept;
  lengthColumn_ = length && *length > kept ? kept + 1 : 0;
  fed_ = 0;
  escape_ = Escape::kNone;
  characterHave_ = 0;
}

void NewsLineScan::Feed(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  // Plain text needs no look: the bytes from blank up, and in a line not taken for UTF-8 the
  // bytes from 80h up too.
  const unsigned plainSpan = utf8_ ? 0x80 - 0x20 : 0x100 - 0x20;
  for (std::size_t at = 0; at < size; ++at) {
    if (escape_ == Escape::kNone && characterHave_ == 0) {
      while (at < size && static_cast<unsigned char>(data[at] - 0x20) < plainSpan) ++at;
      if (at == size) break;
    }
    Step(data[at], fed_ + static_cast<std::int64_t>(at) + 1);
  }
  fed_ += static_cast<std::int64_t>(size);
}

void NewsLineScan::Step(unsigned char byte, std::int64_t column) {
  switch (escape_) {
    case Escape::kNone:
      if (byte == kEscape) {
        escape_ = Escape::kAfterEscape;
        escapeColumn_ = column;
        escapeText_.clear();
      } else if (byte == '\t') {
        Report(FindingKind::kTab, column, [] {
          return std::string(
              "tab: callers' terminals move to their next tab stop, the ASCII screen keeps one "
              "column; use blanks");
        });
      } else if (byte < 0x20) {
        Report(FindingKind::kControlByte, column, [byte] {
          return "control byte " + Hex(byte, 2) +
                 "h: callers' terminals (or the board) take it as a control, not as text";
        });
      }
      break;
    // ESC and one byte, or ESC [ parameters (20h-3Fh) and a final byte.
    case Escape::kAfterEscape:
    case Escape::kInParameters:
      if (escapeText_.size() < util::kHeldLineSize) escapeText_ += static_cast<char>(byte);
      if (escape_ == Escape::kAfterEscape && byte == '[') {
        escape_ = Escape::kInParameters;
      } else if (escape_ == Escape::kAfterEscape || byte < 0x20 || byte > 0x3F) {
        EndEscape();
      }
      break;
  }
  if (utf8_ && (byte >= 0x80 || characterHave_ != 0)) StepUtf8(byte, column);
}

void NewsLineScan::EndEscape() {
  escape_ = Escape::kNone;
  Report(FindingKind::kEscapeSequence, escapeColumn_, [this] {
    return "escape sequence \"ESC" + escapeText_ + "\" acts on callers' terminals";
  });
}

// A character goes to the report when its last byte has come; a byte that cannot continue it
// drops it, and may begin the next.
void NewsLineScan::StepUtf8(unsigned char byte, std::int64_t column) {
  if (characterHave_ != 0) {
    if ((byte & 0xC0) == 0x80) {
      character_[characterHave_++] = static_cast<char>(byte);
      if (characterHave_ < characterLength_) return;
      characterHave_ = 0;
      const std::string_view seen(character_.data(), characterLength_);
      char32_t codePoint = 0;
      if (!util::Utf8Character(seen, codePoint)) return;
      Report(FindingKind::kUtf8Text, characterColumn_, [&] {
        const std::optional<std::uint8_t> meant = util::Cp437FromCodePoint(codePoint);
        std::string message = "UTF-8 text: U+" + Hex(static_cast<unsigned>(codePoint), 4);
        if (meant) message += std::string(" \"") + static_cast<char>(*meant) + '"';
        message += " reaches callers as \"" + std::string(seen) + '"';
        if (!meant) message += ", and code page 437 has no such character";
        if (!convertHintGiven_) {
          message += "; convert the file: iconv -f UTF-8 -t CP437 " + std::string(fileName_) +
                     " > news.cp437 && mv news.cp437 " + std::string(fileName_);
          convertHintGiven_ = true;
        }
        return message;
      });
      return;
    }
    characterHave_ = 0;
  }
  characterLength_ = Utf8Length(byte);
  if (characterLength_ == 0) return;
  character_[0] = static_cast<char>(byte);
  characterHave_ = 1;
  characterColumn_ = column;
}

void NewsLineScan::End() {
  // An escape sequence cut off by the line's end is reported as far as it goes; a cut-off
  // character is not one.
  if (escape_ != Escape::kNone) EndEscape();
  characterHave_ = 0;
  if (lengthColumn_ != 0) {
    ReportLength(*knownLength_);
  } else if (!knownLength_ && fed_ > (subject_ ? kSubjectShown : kTextKept)) {
    ReportLength(fed_);
  }
}

void NewsLineScan::ReportLength(std::int64_t length) {
  lengthColumn_ = 0;
  if (subject_) {
    report_.Add(FindingKind::kLongSubject, fileName_, line_, kSubjectShown + 1, [length] {
      return "subject of " + std::to_string(length) + " characters: the frame shows " +
             std::to_string(kSubjectShown) + ", the rest runs over the frame of the ANSI screen " +
             "and is cut from the ASCII screen";
    });
  } else {
    report_.Add(FindingKind::kLongTextLine, fileName_, line_, kTextKept + 1, [length] {
      return "text line of " + std::to_string(length) + " characters: columns " +
             std::to_string(kTextKept + 1) + " to " + std::to_string(length) +
             " are lost (a text line keeps 80)";
    });
  }
}

}  // namespace app
