// The news block reader on any bytes, with both page writers on every block into memory: the
// ASCII page is always 20 lines of 75 characters (the 20th 76, ending in byte 01) with the
// fields padded or cut, and the ANSI page always 47 lines that carry the subject and the text
// lines exactly as read. The first two bytes choose the colour texts (some of them unknown).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/create/ansi_page.h"
#include "app/create/ascii_page.h"
#include "app/create/screen_writer.h"
#include "app/model/color_to_ansi.h"
#include "app/model/news_block.h"
#include "memory_file.h"
#include "require.h"
#include "test_machine.h"

namespace {

using testkit::MemoryFile;
using testkit::Require;
using testkit::TestMachine;

constexpr std::array<std::string_view, 8> kColorTexts = {"1", "7",  "10", "15",
                                                         "0", "16", "01", "x\x1b[2J"};
constexpr std::size_t kAsciiLines = 20;
constexpr std::size_t kAsciiWidth = 75;
constexpr std::size_t kAnsiLines = 47;

class MemorySink : public platform::ByteSink {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Close() override {}
  std::string Take() {
    std::string taken;
    taken.swap(bytes_);
    return taken;
  }

 private:
  std::string bytes_;
};

std::string Field(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

void CheckAsciiPage(const std::string& page, const app::NewsBlock& block) {
  std::size_t start = 0;
  for (std::size_t line = 1; line <= kAsciiLines; ++line) {
    const std::size_t end = page.find("\r\n", start);
    Require(end != std::string::npos);
    const std::string_view text = std::string_view(page).substr(start, end - start);
    Require(text.size() == (line == kAsciiLines ? kAsciiWidth + 1 : kAsciiWidth));
    if (line == 3) Require(text.substr(19, 51) == Field(block.subject.View(), 51));
    if (line >= 9 && line <= 17) {
      Require(text.substr(9, 62) == Field(block.textLines[line - 9].View(), 62));
    }
    start = end + 2;
  }
  Require(start == page.size());
  Require(page[page.size() - 3] == '\x01');
}

void CheckAnsiPage(const std::string& page, const app::NewsBlock& block, std::string_view color,
                   std::string_view subjectColor, std::size_t emptyPageSize) {
  std::size_t lineEnds = 0;
  for (std::size_t at = page.find("\r\n"); at != std::string::npos; at = page.find("\r\n", at + 2))
    ++lineEnds;
  Require(lineEnds == kAnsiLines);
  std::size_t carried = block.subject.Length();
  for (const app::NewsTextLine& line : block.textLines) carried += line.Length();
  Require(page.size() == emptyPageSize + carried);
  Require(page.find("\x1B[3;20H" + std::string(subjectColor) + std::string(block.subject.View()) +
                    "\r\n") != std::string::npos);
  const std::string lastLine = "\x1B[9;10H" + std::string(color) +
                               std::string(block.textLines[0].View()) +
                               "\x1B[0m\x1B[20;78H\x01\r\n";
  Require(page.size() >= lastLine.size() &&
          page.compare(page.size() - lastLine.size(), lastLine.size(), lastLine) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view textColor = app::ColorToAnsi(kColorTexts[data[0] % kColorTexts.size()]);
  const std::string_view subjectColor = app::ColorToAnsi(kColorTexts[data[1] % kColorTexts.size()]);

  TestMachine machine(false);  // no terminal
  MemoryFile file(data + 2, size - 2);
  platform::TextFileReader news(file.Path());
  // The writer holds a fixed buffer: made once, not on the stack. Every page is flushed, so
  // nothing carries over from one input to the next; the fuzz build's small buffer fills and is
  // written past within each page.
  static MemorySink sink;
  static const auto out = std::make_unique<app::ScreenWriter>(sink);

  app::NewsBlock block;
  app::WriteAnsiPage(*out, block, textColor, subjectColor);
  out->Flush();
  const std::size_t emptyAnsiSize = sink.Take().size();

  std::size_t pages = 0;
  do {
    app::ReadNewsBlock(news, block);
    app::WriteAnsiPage(*out, block, textColor, subjectColor);
    out->Flush();
    CheckAnsiPage(sink.Take(), block, textColor, subjectColor, emptyAnsiSize);
    app::WriteAsciiPage(*out, block);
    out->Flush();
    CheckAsciiPage(sink.Take(), block);
    // Every page but the last takes at least one byte of the file.
    Require(++pages <= size);
  } while (!news.AtEnd());
  return 0;
}
