// VIEW's pages are the rows of the caller's scrolling terminal. Small screens, each with the
// cells of its pages written out by hand, read back through all three views: the text, the -PNG
// pictures (pixel for pixel in the font and the PC's colours) and the -HTML page (with
// Python's HTML parser).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "board_folder.h"
#include "platform/pc/screen_buffer.h"
#include "png_picture.h"
#include "util/cp437.h"

#ifdef TIDEWELL_HAS_PNG
#include "platform/pc/pc_palette.h"
#include "platform/pictures/system_fonts.h"
#endif

namespace fs = std::filesystem;

namespace {

using testkit::BoardFolder;
using testkit::ProgramExit;

// Runs of cells in a colour of their own (a PC attribute); every other cell is light grey on
// black.
struct Paint {
  int row;
  int fromColumn;
  int toColumn;
  std::uint8_t attribute;
};

struct ExpectedPage {
  ExpectedPage(std::vector<std::string> pageRows, std::vector<Paint> pagePaints = {})
      : rows(std::move(pageRows)), paints(std::move(pagePaints)) {}
  std::vector<std::string> rows;  // code page 437 bytes, from row 1; the rest is blank
  std::vector<Paint> paints;
};

struct Fixture {
  const char* name;
  std::string bytes;
  std::vector<ExpectedPage> pages;
};

std::string Lines(int from, int to) {
  std::string lines;
  for (int line = from; line <= to; ++line) lines += "line " + std::to_string(line) + "\r\n";
  return lines;
}

std::vector<std::string> LineRows(int from, int to) {
  std::vector<std::string> rows;
  for (int line = from; line <= to; ++line) rows.push_back("line " + std::to_string(line));
  return rows;
}

std::vector<std::string> Joined(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> rows;
  for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

// A SAUCE record of a character screen, 128 bytes.
std::string SauceRecord() {
  std::string record = "SAUCE00Title";
  record.resize(128, ' ');
  record[94] = 1;
  record[104] = 0;  // no comment lines
  return record;
}

constexpr std::uint8_t kBrownBackground = 0x67;

std::vector<Fixture> Fixtures() {
  return {
      // A row that scrolls in takes the colour of its moment; the rows past the end stay black.
      {"ScrollColour",
       Lines(1, 24) + "\x1b[43mB25\x1b[K\r\n\x1b[0mX",
       {{Joined({LineRows(1, 24), {"B25"}}), {{25, 1, 80, kBrownBackground}}},
        {{"X"}, {{1, 2, 80, kBrownBackground}}}}},
      // A lone LF on the last row scrolls and keeps the column.
      {"LineFeedColumn",
       Lines(1, 24) + "ABC\nD",
       {{Joined({LineRows(1, 24), {"ABC"}})}, {{"   D"}}}},
      // After a scroll the rows above are still on the screen: moves and drawing reach them.
      {"MovesBackUp",
       Lines(1, 24) + "line 25\r\nnext\x1b[AU\x1b[1;1HTOP\x1b[25;3HX",
       {{Joined({{"line 1", "TOPe 2"}, LineRows(3, 24), {"lineU25"}})}, {{"neXt"}}}},
      // ESC before a high byte shows both; a sequence broken by one shows the byte.
      {"EscapeHighByte",
       "A\x1b\xC4"
       "B\x1b[12\xB3"
       "C",
       {{{"A\x1b\xC4"
          "B\xB3"
          "C"}}}},
      // A SAUCE record without byte 26 before it is no text.
      {"SauceWithoutEnd", "HELLO" + SauceRecord(), {{{"HELLO"}}}},
      // Text that looks like HTML reads back as itself.
      {"HtmlText", "R&amp;D <b>&lt;", {{{"R&amp;D <b>&lt;"}}}},
  };
}

platform::ScreenBuffer Cells(const ExpectedPage& expected) {
  platform::ScreenBuffer page;
  for (std::size_t row = 0; row < expected.rows.size(); ++row) {
    const std::string& text = expected.rows[row];
    for (std::size_t column = 0; column < text.size(); ++column) {
      page.At(static_cast<int>(column + 1), static_cast<int>(row + 1)).character =
          static_cast<std::uint8_t>(text[column]);
    }
  }
  for (const Paint& paint : expected.paints) {
    for (int column = paint.fromColumn; column <= paint.toColumn; ++column) {
      page.At(column, paint.row).attribute = paint.attribute;
    }
  }
  return page;
}

// The page as VIEW writes it without a terminal: 25 lines of UTF-8, trailing blanks removed.
std::vector<std::string> TextLines(const platform::ScreenBuffer& page) {
  std::vector<std::string> lines;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      util::AppendGlyphUtf8(line, page.At(column, row).character);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The lines that web_page_cells.py prints for a page without blinking cells.
std::vector<std::string> WebCells(const platform::ScreenBuffer& page) {
  std::vector<std::string> rows;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell cell = page.At(column, row);
      char text[32];
      std::snprintf(text, sizeof text, "%s%04X/%d/%d/0", column > 1 ? " " : "",
                    static_cast<unsigned>(util::Cp437Glyph(cell.character)), cell.attribute & 0x0F,
                    (cell.attribute >> 4) & 7);
      line += text;
    }
    rows.push_back(line);
  }
  return rows;
}

class ViewTurn : public testing::TestWithParam<Fixture> {
 protected:
  void SetUp() override {
    fixture_ = GetParam();
    for (const ExpectedPage& page : fixture_.pages) expected_.push_back(Cells(page));
    scratch_.Write("art.ans", fixture_.bytes);
  }

  Fixture fixture_;
  std::vector<platform::ScreenBuffer> expected_;
  BoardFolder scratch_;
};

TEST_P(ViewTurn, TheTextShowsTheCells) {
  const ProgramExit run = scratch_.Run({"VIEW", "art.ans"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto pages = testkit::ViewTextPages(run.out);
  ASSERT_EQ(pages.size(), expected_.size()) << run.out;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(pages[page], TextLines(expected_[page])) << "page " << page + 1;
  }
}

#ifdef TIDEWELL_HAS_PNG

// Every pixel of every cell: the glyph's lit pixels in the foreground colour, the others in the
// background colour.
void ExpectPicture(const testkit::Picture& picture, const platform::ScreenBuffer& page,
                   std::size_t number) {
  static const platform::Cp437Font font = platform::LoadSystemCp437Font();
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 400);
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell cell = page.At(column, row);
      const platform::Rgb foreground = platform::kPcPalette[cell.attribute & 0x0F];
      const platform::Rgb background = platform::kPcPalette[(cell.attribute >> 4) & 7];
      const platform::Glyph& glyph = font.glyphs[cell.character];
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
          const platform::Rgb want = (glyph[y] & (0x80 >> x)) != 0 ? foreground : background;
          const testkit::Rgb have = picture.At((column - 1) * 8 + x, (row - 1) * 16 + y);
          ASSERT_EQ(have, (testkit::Rgb{want.red, want.green, want.blue}))
              << "picture " << number << " cell " << column << "," << row << " pixel " << x << ","
              << y;
        }
      }
    }
  }
}

TEST_P(ViewTurn, ThePicturesShowTheCells) {
  const ProgramExit run = scratch_.Run({"VIEW", "art.ans", "-PNG"});
  ASSERT_EQ(run.code, 0) << run.err;
  std::string wrote;
  for (std::size_t page = 1; page <= expected_.size(); ++page) {
    wrote += "wrote art-" + std::to_string(page) + ".png\n";
  }
  ASSERT_EQ(run.out, wrote);
  for (std::size_t page = 0; page < expected_.size(); ++page) {
    ExpectPicture(testkit::DecodePng(scratch_.Read("art-" + std::to_string(page + 1) + ".png")),
                  expected_[page], page + 1);
  }
}

#endif

TEST_P(ViewTurn, TheWebPageShowsTheCells) {
  const ProgramExit run = scratch_.Run({"VIEW", "art.ans", "-HTML"});
  ASSERT_EQ(run.code, 0) << run.err;
  const fs::path parser = fs::path(TIDEWELL_SOURCE_DIR) / "tests" / "e2e" / "web_page_cells.py";
  const ProgramExit parsed = testkit::RunToEnd(testkit::ShellScript(
      "exec python3 \"$@\"", {parser.string(), (scratch_ / "art.html").string()}));
  if (parsed.code == 127) GTEST_SKIP() << "python3 is not installed (scripts/setup.sh installs it)";
  ASSERT_EQ(parsed.code, 0) << parsed.err;
  const std::vector<std::string> lines = testkit::SplitLines(parsed.out);
  std::size_t screens = 0;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at].starts_with("screen ")) continue;
    ASSERT_LT(screens, expected_.size()) << lines[at];
    ASSERT_EQ(lines[at], "screen " + std::to_string(screens + 1) + " rows 25");
    const std::vector<std::string> cells = WebCells(expected_[screens]);
    for (std::size_t row = 0; row < cells.size(); ++row) {
      ASSERT_LT(at + 1 + row, lines.size());
      ASSERT_EQ(lines[at + 1 + row], cells[row]) << "screen " << screens + 1 << " row " << row + 1;
    }
    ++screens;
  }
  EXPECT_EQ(screens, expected_.size());
}

INSTANTIATE_TEST_SUITE_P(Causes, ViewTurn, testing::ValuesIn(Fixtures()),
                         [](const testing::TestParamInfo<Fixture>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
