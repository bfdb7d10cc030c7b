#include "app/check/news_check.h"

#include <cstring>
#include <optional>

#include "util/buffer_sizes.h"
#include "util/byte_scan.h"
#include "util/dos_text.h"
#include "util/utf8.h"

namespace app {
namespace {

constexpr std::int64_t kBlockLines = 10;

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

// The same for the start of a longer line: a character cut off at the end of the start is
// left out of the decision.
bool IsUtf8Start(std::string_view start) {
  for (std::size_t back = 1; back <= 3 && back <= start.size(); ++back) {
    const auto byte = static_cast<unsigned char>(start[start.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 1;
    if (length > back) start.remove_suffix(back);
    break;
  }
  return IsUtf8Line(start);
}

// The first byte from `at` on that is a control byte (line ends and byte 26 among them) or of
// 80h-FFh; a line without one has nothing to report but its length.
std::size_t FirstNotPlain(std::string_view bytes, std::size_t at) {
  const char* const end = bytes.data() + bytes.size();
  const char* const stop = util::FindFirstStop(
      bytes.data() + at, end, [](util::ByteBlock block) { return (block < ' ') | (block >= 0x80); },
      [](unsigned char byte) { return byte < ' ' || byte >= 0x80; });
  return static_cast<std::size_t>(stop - bytes.data());
}

// The first line end or byte 26 from `at` on.
std::size_t LineEnd(std::string_view bytes, std::size_t at) {
  while (at < bytes.size() && !util::IsLineStop(bytes[at])) at = FirstNotPlain(bytes, at + 1);
  return at;
}

}  // namespace

NewsCheck::NewsCheck(std::string_view fileName, FindingReport& report)
    : fileName_(fileName), report_(report), scan_(fileName_, report) {
  held_.reserve(util::kHeldLineSize);
}

void NewsCheck::Feed(std::string_view bytes) {
  if (ended_) {
    bytesAfterEnd_ += bytes.size();
    return;
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (afterCarriageReturn_) {
      afterCarriageReturn_ = false;
      if (bytes[at] == '\n') {
        ++at;
        continue;
      }
    }
    const std::size_t notPlain = FirstNotPlain(bytes, at);
    const bool plain = notPlain == bytes.size() || util::IsLineStop(bytes[notPlain]);
    const std::size_t end = plain ? notPlain : LineEnd(bytes, notPlain);
    const std::string_view text = bytes.substr(at, end - at);
    if (end == bytes.size()) {  // the line goes on in the next piece
      if (text.empty()) return;
      if (!inLine_) BeginLine();
      TakeLineBytes(text);
      return;
    }
    const char ending = bytes[end];
    if (!inLine_ && (!text.empty() || ending != util::kEndOfFileMark)) BeginLine();
    if (inLine_) {
      // A line held whole that lies in this piece is read where it is.
      if (!longLine_ && held_.empty() && text.size() <= util::kHeldLineSize) {
        lineLength_ = static_cast<std::int64_t>(text.size());
        if (plain) {
          ScanPlainLine(lineLength_);
        } else {
          ScanWholeLine(text);
        }
      } else {
        TakeLineBytes(text);
        EndLine();
      }
    }
    if (ending == util::kEndOfFileMark) {
      // Byte 26 stands inside the last line read, or at the start of the next.
      ended_ = true;
      endLine_ = inLine_ ? lines_ : lines_ + 1;
      endColumn_ = inLine_ ? lineLength_ + 1 : 1;
      inLine_ = false;
      bytesAfterEnd_ = bytes.size() - end - 1;
      return;
    }
    inLine_ = false;
    afterCarriageReturn_ = ending == '\r';
    at = end + 1;
  }
}

void NewsCheck::Finish() {
  if (inLine_) {
    EndLine();
    inLine_ = false;
  }
  if (ended_ && bytesAfterEnd_ > 0) {
    report_.Add(FindingKind::kEndOfFileByte, fileName_, endLine_, endColumn_, [this] {
      return "byte 26 ends the news file here: the " + std::to_string(bytesAfterEnd_) +
             " bytes after it are never read";
    });
  }
  if (lines_ == 0) {
    report_.Add(FindingKind::kEmptyNews, fileName_, 1, 1,
                [] { return std::string("the news file is empty: it gives one empty page"); });
  } else if (lines_ % kBlockLines != 0) {
    const std::int64_t kept = lines_ % kBlockLines;
    report_.Add(FindingKind::kShortLastBlock, fileName_, lines_ - kept + 1, 1, [kept] {
      return "the last block has " + std::to_string(kept) +
             " of its 10 lines (a subject and nine text lines): is a line missing or one too "
             "many before it?";
    });
  }
}

void NewsCheck::BeginLine() {
  ++lines_;
  inLine_ = true;
  lineLength_ = 0;
}

bool NewsCheck::Subject() const {
  return (lines_ - 1) % kBlockLines == 0;
}

void NewsCheck::TakeLineBytes(std::string_view bytes) {
  lineLength_ += static_cast<std::int64_t>(bytes.size());
  if (longLine_) {
    scan_.Feed(bytes);
    return;
  }
  const std::size_t room = util::kHeldLineSize - held_.size();
  if (bytes.size() <= room) {
    held_.append(bytes);
    return;
  }
  held_.append(bytes.substr(0, room));
  StartLongLine();
  scan_.Feed(bytes.substr(room));
}

void NewsCheck::ScanWholeLine(std::string_view line) {
  scan_.Start(lines_, Subject(), IsUtf8Line(line), static_cast<std::int64_t>(line.size()));
  scan_.Feed(line);
  scan_.End();
}

void NewsCheck::ScanPlainLine(std::int64_t length) {
  scan_.Start(lines_, Subject(), false, length);
  scan_.End();
}

void NewsCheck::StartLongLine() {
  longLine_ = true;
  scan_.Start(lines_, Subject(), IsUtf8Start(held_), std::nullopt);
  scan_.Feed(held_);
  held_.clear();
}

void NewsCheck::EndLine() {
  if (longLine_) {
    scan_.End();
    longLine_ = false;
    return;
  }
  ScanWholeLine(held_);
  held_.clear();
}

void CheckNewsText(std::string_view bytes, std::string_view fileName, FindingReport& report) {
  NewsCheck check(fileName, report);
  check.Feed(bytes);
  check.Finish();
}

}  // namespace app
