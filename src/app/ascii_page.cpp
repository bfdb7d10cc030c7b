#include "app/ascii_page.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "app/texts.h"

namespace app {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kSubjectWidth = 51;
constexpr std::size_t kTextWidth = 62;

std::string Repeat(std::string_view piece, std::size_t count) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += piece;
  return repeated;
}

// Every page is the same 20 lines with the fields blank; a page is this filled in. The fields
// have fixed widths, so they have fixed places.
struct PageTemplate {
  std::string bytes;
  std::size_t subjectAt = 0;
  std::array<std::size_t, kNewsTextLines> textAt{};
};

PageTemplate BuildTemplate() {
  PageTemplate page;
  std::string& bytes = page.bytes;
  const auto line = [&bytes](const std::string& text) { bytes += text + std::string(kLineEnd); };
  const std::string lattice = "    \xC3" + Repeat("\xC4\xC5", 34) + "\xC4\xB4";

  line(std::string(75, ' '));
  line(std::string(7, ' ') + "\xD5[TideWell 1.00]" + Repeat("\xCD", 28) + "[" +
       std::string(kFrameCredit) + "]\xB8   ");
  bytes += "    \xDA\xC4\xC2\xB3 Subject : ";
  page.subjectAt = bytes.size();
  line(std::string(kSubjectWidth, ' ') + " \xB3\xC2\xC4\xBF");
  line("    \xC3\xC4\xC5\xD4" + Repeat("\xCD", 63) + "\xBE\xC5\xC4\xB4");
  line(lattice);
  line(lattice);
  line(lattice);
  line("    \xC3\xC4\xC5\xD5[NewsText]" + Repeat("\xCD", 53) + "\xB8\xC5\xC4\xB4");
  for (std::size_t& textAt : page.textAt) {
    bytes += "    \xC3\xC4\xC5\xB3 ";
    textAt = bytes.size();
    line(std::string(kTextWidth, ' ') + "\xB3\xC5\xC4\xB4");
  }
  line("    \xC3\xC4\xC5\xD4" + Repeat("\xCD", 35) +
       "[Press Return After Reading]\xBE\xC5\xC4\xB4");
  line(lattice);
  line("    \xC0" + Repeat("\xC4\xC1", 34) + "\xC4\xD9\x01");
  return page;
}

const PageTemplate& Template() {
  static const PageTemplate page = BuildTemplate();
  return page;
}

// The field's text over its blanks: a shorter text keeps the blanks after it, a longer one is
// cut to the width.
void FillField(char* field, std::string_view text, std::size_t width) {
  std::memcpy(field, text.data(), std::min(text.size(), width));
}

}  // namespace

void WriteAsciiPage(ScreenWriter& out, const NewsBlock& block) {
  const PageTemplate& page = Template();
  char* const bytes = out.Extend(page.bytes.size());
  std::memcpy(bytes, page.bytes.data(), page.bytes.size());
  FillField(bytes + page.subjectAt, block.subject.View(), kSubjectWidth);
  for (std::size_t line = 0; line < kNewsTextLines; ++line) {
    FillField(bytes + page.textAt[line], block.textLines[line].View(), kTextWidth);
  }
}

}  // namespace app
