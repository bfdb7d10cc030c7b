#include "app/create/ascii_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/create/page_lines.h"
#include "app/model/texts.h"

namespace app {
namespace {

constexpr std::size_t kSubjectWidth = 51;
constexpr std::size_t kTextWidth = 62;
// Between two text fields: the end of one line and the start of the next.
constexpr std::string_view kBetweenTextFields = "\xB3\xC5\xC4\xB4\r\n    \xC3\xC4\xC5\xB3 ";

std::string Repeat(std::string_view piece, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += piece;
  return repeated;
}

const std::string& LatticeLine() {
  static const std::string line = "    \xC3" + Repeat("\xC4\xC5", 34) + "\xC4\xB4";
  return line;
}

// Lines 1 and 2, and line 3 up to the subject field.
const std::string& PageTop() {
  static const std::string top = JoinLines({{std::string(75, ' ')},
                                            {std::string(7, ' '), "\xD5[TideWell ", kRelease, "]",
                                             Repeat("\xCD", 28), "[", kFrameCredit, "]\xB8   "}}) +
                                 "    \xDA\xC4\xC2\xB3 Subject : ";
  return top;
}

// The end of line 3, lines 4 to 8, and line 9 up to the first text field.
const std::string& SubjectToText() {
  static const std::string middle =
      JoinLines({{" \xB3\xC2\xC4\xBF"},
                 {"    \xC3\xC4\xC5\xD4", Repeat("\xCD", 63), "\xBE\xC5\xC4\xB4"},
                 {LatticeLine()},
                 {LatticeLine()},
                 {LatticeLine()},
                 {"    \xC3\xC4\xC5\xD5[NewsText]", Repeat("\xCD", 53), "\xB8\xC5\xC4\xB4"}}) +
      "    \xC3\xC4\xC5\xB3 ";
  return middle;
}

// The end of line 17, and lines 18 to 20.
const std::string& PageBottom() {
  static const std::string bottom = JoinLines({
      {"\xB3\xC5\xC4\xB4"},
      {"    \xC3\xC4\xC5\xD4", Repeat("\xCD", 35), "[Press Return After Reading]\xBE\xC5\xC4\xB4"},
      {LatticeLine()},
      {"    \xC0", Repeat("\xC4\xC1", 34), "\xC4\xD9\x01"},
  });
  return bottom;
}

// The text, then blanks up to the width, or the text's first width characters.
template <typename Put>
void PutField(const Put& put, std::string_view text, std::size_t width) {
  static constexpr std::array<char, kTextWidth> kBlanks = [] {
    std::array<char, kTextWidth> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  const std::size_t kept = std::min(text.size(), width);
  put(text.substr(0, kept));
  put(std::string_view(kBlanks.data(), width - kept));
}

}  // namespace

void WriteAsciiPage(ScreenWriter& out, const NewsBlock& block) {
  out.WriteFixed(PageTop());
  out.WriteEach([&](const auto& put) { PutField(put, block.subject.View(), kSubjectWidth); });
  out.WriteFixed(SubjectToText());
  out.WriteEach([&](const auto& put) {
    for (std::size_t line = 0; line < kNewsTextLines; ++line) {
      if (line > 0) put(kBetweenTextFields);
      PutField(put, block.textLines[line].View(), kTextWidth);
    }
  });
  out.WriteFixed(PageBottom());
}

}  // namespace app
