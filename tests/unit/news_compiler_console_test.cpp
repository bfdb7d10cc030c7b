// CREATE's console output on the emulated screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/model/texts.h"
#include "app/startup.h"
#include "golden_file.h"
#include "program_on.h"
#include "scratch_directory.h"
#include "test_machine.h"

namespace {

using testkit::ScratchDirectory;
using testkit::TestMachine;

namespace fs = std::filesystem;

// Runs with a scratch board folder as the current directory.
class InBoardFolder : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& bytes) const {
    folder_.Write(name, bytes);
  }
  void Configure(const std::string& ansiName, const std::string& asciiName) const {
    // The first two numbers come back in rows 4 and 5 as Textcolor and Subjectcolor. An empty name
    // still leaves its own blank line, so the log name stays on the fifth line.
    Write("Tidewell.cfg", "10\r\n13\r\n" + ansiName + "\r\n" + asciiName + "\r\nnews.log\r\n");
  }

  // Fills the text out to the 80 columns of a row. It must not be longer than that, as the
  // subtraction is unsigned and would wrap round.
  std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

 private:
  ScratchDirectory folder_;
};

TEST_F(InBoardFolder, ShowsTitleSettingsAndReadyAndLeavesTheCursorOnRowTwelve) {
  TestMachine test(true);
  Configure("news.ans", "news.asc");
  Write("Tidewell.txt", "Subject\r\n");
  const runenv::CommandOutcome outcome = testkit::RunProgramOn(test.machine, {"CREATE"});
  ASSERT_EQ(runenv::ExitNumber(outcome.exitCode), 0) << outcome.report;

  EXPECT_EQ(test.RowText(1), Padded(" TideWell Version 1.00\xE1 BulletinBoard-News Compiler "));
  EXPECT_EQ(test.RowText(2), Padded(" " + std::string(app::kCreditLine)));
  EXPECT_EQ(test.RowText(3), Padded(""));
  EXPECT_EQ(test.RowText(4), Padded(" \xFE Textcolor      : 10"));
  EXPECT_EQ(test.RowText(5), Padded(" \xFE Subjectcolor   : 13"));
  EXPECT_EQ(test.RowText(6), Padded(" \xFE ANSI-File      : news.ans"));
  EXPECT_EQ(test.RowText(7), Padded(" \xFE ASCII-File     : news.asc"));
  EXPECT_EQ(test.RowText(8), Padded(" \xFE Ready !      "));
  for (int row = 9; row <= 25; ++row) EXPECT_EQ(test.RowText(row), Padded("")) << row;

  // The arguments are column, then row. Column 2 holds the first character after the leading
  // blank; row 3 is left out below because it has no text.
  EXPECT_EQ(test.AttributeAt(2, 1), 14);  // yellow
  for (int row : {2, 4, 5, 6, 7, 8}) EXPECT_EQ(test.AttributeAt(2, row), 11) << row;
  EXPECT_EQ(test.Screen().cursorColumn, 1);
  EXPECT_EQ(test.Screen().cursorRow, 12);
  EXPECT_EQ(test.clock.SleptMilliseconds(), 100);
  EXPECT_TRUE(test.display.PlainTextSeen().empty());
}

// With a terminal, a screen without a file name is shown through the console as glyphs: the
// page scrolls the screen by four rows and the "Ready" line goes over row 8.
TEST_F(InBoardFolder, ScreenWithoutANameIsShownAsGlyphsOnATerminal) {
  TestMachine test(true);
  Configure("news.ans", "");
  Write("Tidewell.txt", "Subject\r\n");
  ASSERT_EQ(runenv::ExitNumber(testkit::RunProgramOn(test.machine, {"CREATE", "-noans"}).exitCode),
            0);

  const std::string page = testkit::GoldenBytes("news/SubjectOnly.asc");
  std::vector<std::string> lines;
  // Each line, the last included, must end in CR LF: without one, find gives npos and end + 2
  // wraps round to 1, so the loop would not end.
  for (std::size_t start = 0; start < page.size();) {
    const std::size_t end = page.find("\r\n", start);
    lines.push_back(page.substr(start, end - start));
    start = end + 2;
  }
  // Stops the test here on a shorter page, since the loop below indexes up to lines[19].
  ASSERT_EQ(lines.size(), 20u);
  for (int line = 1; line <= 20; ++line) {
    const int row = line + 4;
    if (row == 8) {
      EXPECT_EQ(test.RowText(row), Padded(" \xFE Ready !      " + lines[line - 1].substr(16)));
    } else {
      EXPECT_EQ(test.RowText(row), Padded(lines[line - 1])) << line;
    }
  }
  // Byte 1 in the page's last line stands in its cell as a character.
  EXPECT_EQ(test.RowText(24, 76, 1), "\x01");
  EXPECT_EQ(test.Screen().cursorRow, 12);
  EXPECT_TRUE(test.display.PlainTextSeen().empty());
}

}  // namespace
