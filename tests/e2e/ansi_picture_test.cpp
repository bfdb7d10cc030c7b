// The ANSI screen shown on a terminal draws the same picture as the ASCII screen of the same
// block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "create_run.h"
#include "util/cp437.h"
#include "vterm_picture.h"

namespace {

// The ASCII screen's rows as glyphs, 80 columns each. The bytes 05 and 01 that the pages carry
// are marks for the board software, not characters: the terminal gets them as controls that
// draw nothing, so the 01 that ends the ASCII page is left out here too.
std::vector<std::u32string> AsciiRows(const std::string& page) {
  std::vector<std::u32string> rows;
  for (std::size_t start = 0; start < page.size();) {
    const std::size_t end = page.find("\r\n", start);
    std::u32string row;
    for (const char ch : page.substr(start, end - start)) {
      if (ch != '\x01') row += util::Cp437Glyph(static_cast<std::uint8_t>(ch));
    }
    row.resize(80, U' ');
    rows.push_back(row);
    start = end + 2;
  }
  return rows;
}

struct Screens {
  VtermPicture ansi;
  std::vector<std::u32string> ascii;
};

void Compile(const std::string& news, Screens& screens) {
  board::BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", news);
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  screens.ansi.Feed(SaveRestoreAsDec(ScreenBytesForTerminal(scratch.Read("news.ans"))));
  screens.ascii = AsciiRows(scratch.Read("news.asc"));
  ASSERT_EQ(screens.ascii.size(), 20u);
}

std::u32string Glyphs(const std::string& cp437) {
  std::u32string glyphs;
  for (const char ch : cp437) glyphs += util::Cp437Glyph(static_cast<std::uint8_t>(ch));
  return glyphs;
}

TEST(AnsiPicture, DrawsTheAsciiPageOfTheSameBlock) {
  Screens screens;
  std::string news = "Board news of the week\r\n";
  for (int line = 1; line <= 9; ++line) {
    news += "Text line " + std::to_string(line) + " with \xAE glyphs \xE1\xFE\r\n";
  }
  Compile(news, screens);
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(screens.ansi.Row(row), screens.ascii[row - 1]) << "row " << row;
  }
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(screens.ansi.Row(row), std::u32string(80, U' '));

  // The subject in light magenta, the text in light green, the frame in light blue.
  EXPECT_EQ(screens.ansi.ColorAt(20, 3).foreground, 5);
  EXPECT_TRUE(screens.ansi.ColorAt(20, 3).bold);
  EXPECT_EQ(screens.ansi.ColorAt(10, 9).foreground, 2);
  EXPECT_TRUE(screens.ansi.ColorAt(10, 9).bold);
  EXPECT_EQ(screens.ansi.ColorAt(8, 2).foreground, 4);
  EXPECT_EQ(screens.ansi.ColorAt(10, 3).foreground, 1);  // "Subject :" in light red
}

// Longer values are cut in the ASCII page but written whole in the ANSI page, over the right
// frame and, with line wrap on, into the next row.
TEST(AnsiPicture, LongValuesRunOverTheFrameOnlyInTheAnsiPage) {
  Screens screens;
  const std::string subject = "Subject that is sixty characters long, running over the box!";
  ASSERT_EQ(subject.size(), 60u);
  std::string text;
  for (int ch = 0; ch < 100; ++ch) text += static_cast<char>('A' + ch % 26);
  Compile(subject + "\r\n" + text + "\r\nsecond line\r\n", screens);

  for (int row = 1; row <= 20; ++row) {
    if (row == 3 || row == 9 || row == 10) continue;
    EXPECT_EQ(screens.ansi.Row(row), screens.ascii[row - 1]) << "row " << row;
  }
  EXPECT_EQ(screens.ascii[2].substr(19, 51), Glyphs(subject.substr(0, 51)));
  EXPECT_EQ(screens.ansi.Row(3).substr(0, 19), screens.ascii[2].substr(0, 19));
  EXPECT_EQ(screens.ansi.Row(3).substr(19), Glyphs(subject + " "));

  EXPECT_EQ(screens.ascii[8].substr(9, 62), Glyphs(text.substr(0, 62)));
  EXPECT_EQ(screens.ansi.Row(9).substr(0, 9), screens.ascii[8].substr(0, 9));
  EXPECT_EQ(screens.ansi.Row(9).substr(9), Glyphs(text.substr(0, 71)));
  // The last 9 of the 80 characters kept land in columns 1 to 9 of the next row.
  EXPECT_EQ(screens.ansi.Row(10).substr(0, 9), Glyphs(text.substr(71, 9)));
  EXPECT_EQ(screens.ansi.Row(10).substr(9), screens.ascii[9].substr(9));
}

}  // namespace
