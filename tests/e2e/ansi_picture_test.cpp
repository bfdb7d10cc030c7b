// The ANSI screen shown on a terminal draws the same picture as the ASCII screen of the same
// block.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_folder.h"
#include "vterm_screen.h"

namespace {

using testkit::Cp437ToUtf8;
using testkit::SaveRestoreAsDec;
using testkit::ScreenBytesForTerminal;
using testkit::VtermScreen;

// The ASCII screen's rows as code page 437 bytes, 80 columns each. The bytes 05 and 01 that the
// pages carry are marks for the board software, not characters: the terminal gets them as
// controls that draw nothing, so the 01 that ends the ASCII page is left out here too.
std::vector<std::string> AsciiRows(const std::string& page) {
  std::vector<std::string> rows;
  for (std::size_t start = 0; start < page.size();) {
    const std::size_t end = page.find("\r\n", start);
    std::string row;
    for (const char ch : page.substr(start, end - start)) {
      if (ch != '\x01') row += ch;
    }
    row.resize(80, ' ');
    rows.push_back(row);
    start = end + 2;
  }
  return rows;
}

struct Screens {
  VtermScreen ansi;
  std::vector<std::string> ascii;
};

// Called through ASSERT_NO_FATAL_FAILURE: a failed CREATE ends the test, not only this helper.
void Compile(const std::string& news, Screens& screens) {
  testkit::BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", news);
  const testkit::ProgramExit created = scratch.Run({"CREATE"});
  ASSERT_EQ(created.code, 0) << created.err;
  screens.ansi.Feed(SaveRestoreAsDec(ScreenBytesForTerminal(scratch.Read("news.ans"))));
  screens.ascii = AsciiRows(scratch.Read("news.asc"));
  ASSERT_EQ(screens.ascii.size(), 20u);
}

// The glyphs of code page 437 bytes as the terminal shows them.
std::string Glyphs(const std::string& cp437) {
  return Cp437ToUtf8(cp437);
}

TEST(AnsiPicture, DrawsTheAsciiPageOfTheSameBlock) {
  Screens screens;
  std::string news = "Board news of the week\r\n";
  for (int line = 1; line <= 9; ++line) {
    news += "Text line " + std::to_string(line) + " with \xAE glyphs \xE1\xFE\r\n";
  }
  ASSERT_NO_FATAL_FAILURE(Compile(news, screens));
  for (int row = 1; row <= 20; ++row) {
    EXPECT_EQ(screens.ansi.RowText(row), Glyphs(screens.ascii[row - 1])) << "row " << row;
  }
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(screens.ansi.RowText(row), std::string(80, ' '));

  // The subject in light magenta, the text in light green, the frame in light blue, each a bold
  // colour (PC colour numbers).
  EXPECT_EQ(screens.ansi.Foreground(20, 3), 13);
  EXPECT_TRUE(screens.ansi.Bold(20, 3));
  EXPECT_EQ(screens.ansi.Foreground(10, 9), 10);
  EXPECT_TRUE(screens.ansi.Bold(10, 9));
  EXPECT_EQ(screens.ansi.Foreground(8, 2), 9);
  EXPECT_TRUE(screens.ansi.Bold(8, 2));
  EXPECT_EQ(screens.ansi.Foreground(10, 3), 12);  // "Subject :" in light red
  EXPECT_TRUE(screens.ansi.Bold(10, 3));
}

// Longer values are cut in the ASCII page but written whole in the ANSI page, over the right
// frame and, with line wrap on, into the next row.
TEST(AnsiPicture, LongValuesRunOverTheFrameOnlyInTheAnsiPage) {
  Screens screens;
  const std::string subject = "Subject that is sixty characters long, running over the box!";
  ASSERT_EQ(subject.size(), 60u);
  std::string text;
  for (int ch = 0; ch < 100; ++ch) text += static_cast<char>('A' + ch % 26);
  ASSERT_NO_FATAL_FAILURE(Compile(subject + "\r\n" + text + "\r\nsecond line\r\n", screens));

  for (int row = 1; row <= 20; ++row) {
    if (row == 3 || row == 9 || row == 10) continue;
    EXPECT_EQ(screens.ansi.RowText(row), Glyphs(screens.ascii[row - 1])) << "row " << row;
  }
  EXPECT_EQ(screens.ascii[2].substr(19, 51), subject.substr(0, 51));
  EXPECT_EQ(screens.ansi.RowText(3, 1, 19), Glyphs(screens.ascii[2].substr(0, 19)));
  EXPECT_EQ(screens.ansi.RowText(3, 20, 61), Glyphs(subject + " "));

  EXPECT_EQ(screens.ascii[8].substr(9, 62), text.substr(0, 62));
  EXPECT_EQ(screens.ansi.RowText(9, 1, 9), Glyphs(screens.ascii[8].substr(0, 9)));
  EXPECT_EQ(screens.ansi.RowText(9, 10, 71), Glyphs(text.substr(0, 71)));
  // The last 9 of the 80 characters kept land in columns 1 to 9 of the next row.
  EXPECT_EQ(screens.ansi.RowText(10, 1, 9), Glyphs(text.substr(71, 9)));
  EXPECT_EQ(screens.ansi.RowText(10, 10, 71), Glyphs(screens.ascii[9].substr(9)));
}

}  // namespace
