// The caller's terminal takes plain text a run at a time: the screen and the pages come out the
// same as byte by byte, and a page ends right after the byte that ends it, so that the next
// page starts at that offset.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "caller_terminal/caller_screen.h"
#include "caller_terminal/screen_pages.h"
#include "case_name.h"
#include "screen_file_pages.h"

namespace {

std::string Lines(int from, int to) {
  std::string text;
  for (int line = from; line <= to; ++line) text += "line " + std::to_string(line) + "\r\n";
  return text;
}

struct PageEndCase {
  const char* name;
  std::string bytes;
  int linesPerPage;
  std::size_t used;  // the bytes the first Feed reads: through the one that ends the page
};

class PageEndsAtItsByte : public testing::TestWithParam<PageEndCase> {};

TEST_P(PageEndsAtItsByte, FeedReadsThroughItAndNoFurther) {
  const PageEndCase& expected = GetParam();
  caller::PageSplitter splitter(caller::ScreenPageRules(expected.linesPerPage));
  EXPECT_EQ(splitter.Feed(expected.bytes), expected.used);
  EXPECT_TRUE(splitter.TakePage().has_value());
  EXPECT_EQ(splitter.PagesEnded(), 1u);
}

const std::string kFullScreen(25 * 80, '.');
const std::string kScrolledScreen(24 * 80, ',');  // 24 rows more: the first row is the last left

INSTANTIATE_TEST_SUITE_P(
    Cases, PageEndsAtItsByte,
    testing::Values(
        // A page ends when its last row scrolls off the screen: 25 scrolls after the screen
        // filled, here by a last cell's glyph that wraps in the middle of a run of text.
        PageEndCase{"WrapAtTheLastCell", kFullScreen + kScrolledScreen + "YZ", 0, (25 + 24) * 80},
        PageEndCase{"WrapAfterAMove", "\x1b[25;75H" + std::string(6 + 24 * 80 + 4, 'w'), 0,
                    8 + 6 + 24 * 80},
        PageEndCase{"LineFeedOnTheLastRow", Lines(1, 49) + "next", 0, Lines(1, 49).size()},
        PageEndCase{"ClearAfterText", "AB\x1b[2JCD", 0, 6},
        PageEndCase{"FormFeedAfterText", "AB\fCD", 0, 3},
        PageEndCase{"TwentiethLineOfTheAsciiScreen", Lines(1, 21), 20, Lines(1, 20).size()},
        PageEndCase{"ExactlyTheLongestPage", std::string(caller::kLongestPage, '\0') + "Z", 0,
                    caller::kLongestPage},
        PageEndCase{"TheLongestPageOfText",
                    "\x1b[?7l" + std::string(caller::kLongestPage, 'x') + "Z", 0,
                    caller::kLongestPage}),
    testkit::CaseName<PageEndCase>);

// Bytes that take every path of the parser around runs of text: display codes held back and
// dropped, strings skipped, sequences broken by text, no autowrap, byte 26.
const std::vector<std::string> kMixedScreens{
    "\x1b[2J\x05Hello\x01\r\nworld\x01X\r\n\x1b]0;title\x07shown\x1b[1;31mred\x1b[12\xb0x",
    "\x1b[?7l" + std::string(100, 'n') + "\r\n\x1b[?7h" + std::string(170, 'y') + "\x1b[A\x1b[3Dz",
    Lines(1, 30) + "\x1b[s\x1b[24;78Habcdefg\x1b[uback\t\ttab\bb",
    kFullScreen + kFullScreen + "\x1b[2J\x1b[2J" + "\x1a" + std::string(100, 'x'),
    "A\x1bPdcs string\x1b\\B\x1b_apc\x1b[31mC\x1b(0D\x1b 7E\x01",
    // Numbers past the sixteenth, past 9999 and left out; a sequence cut by text and by ESC.
    "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;34mA\x1b[99999;5HB\x1b[;;44mC\x1b[38;5;1mD"
    "\x1b[12;7XE\x1b[3\x1b[2;9HF\x1b[?33h\x1b[5;41mG\x1b[0K\x1b[1;1H\x1b[=7lH",
};

caller::CallerScreen FedWhole(std::string_view bytes) {
  caller::CallerScreen screen;
  screen.Feed(bytes);
  screen.Finish();
  return screen;
}

// What two ways of feeding the same bytes must agree on.
auto CellsAndCursor(const caller::CallerScreen& screen) {
  return std::tuple(screen.Screen().cells, screen.Screen().cursorColumn, screen.Screen().cursorRow);
}

TEST(ScreenFeed, TheScreenIsTheSameFedWholeOrByteByByte) {
  for (const std::string& bytes : kMixedScreens) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
    caller::CallerScreen single;
    caller::NoPageEnds noPageEnds;
    for (const char byte : bytes) single.Feed(static_cast<std::uint8_t>(byte), noPageEnds);
    single.Finish();
    EXPECT_EQ(CellsAndCursor(FedWhole(bytes)), CellsAndCursor(single));
  }
}

// A sequence cut between two reads goes on where it was cut: its numbers, its final byte.
TEST(ScreenFeed, TheScreenIsTheSameCutInTwoAnywhere) {
  for (const std::string& bytes : kMixedScreens) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
    const auto whole = CellsAndCursor(FedWhole(bytes));
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      caller::CallerScreen twoPieces;
      twoPieces.Feed(std::string_view(bytes).substr(0, cut));
      twoPieces.Feed(std::string_view(bytes).substr(cut));
      twoPieces.Finish();
      ASSERT_EQ(whole, CellsAndCursor(twoPieces)) << "cut after byte " << cut;
    }
  }
}

TEST(ScreenFeed, ThePagesAreTheSameFedWholeOrByteByByte) {
  for (const std::string& bytes : kMixedScreens) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
    for (const int linesPerPage : {0, caller::kAsciiPageLines}) {
      const auto whole = testkit::ScreenPages(bytes, linesPerPage);
      caller::PageSplitter splitter(caller::ScreenPageRules(linesPerPage));
      std::vector<platform::ScreenBuffer> single;
      for (std::size_t at = 0; at < bytes.size() && !splitter.Ended(); ++at) {
        ASSERT_EQ(splitter.Feed(std::string_view(bytes).substr(at, 1)), 1u);
        while (auto page = splitter.TakePage()) single.push_back(*page);
      }
      splitter.Finish();
      while (auto page = splitter.TakePage()) single.push_back(*page);
      ASSERT_EQ(whole.size(), single.size());
      for (std::size_t page = 0; page < whole.size(); ++page) {
        EXPECT_EQ(whole[page].cells, single[page].cells) << "page " << page + 1;
      }
    }
  }
}

}  // namespace
