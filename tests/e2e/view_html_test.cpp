// VIEW -HTML writes every page of a screen into one self-contained web page beside it. The page
// is read back with a real HTML parser (Python's) and, where a browser is installed, drawn by
// headless Chromium and compared with VIEW -PNG's pictures of the same pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/view/web_page.h"
#include "board_folder.h"
#include "platform/pc/screen_buffer.h"
#include "png_picture.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

using testkit::Picture;
using testkit::ProgramExit;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::ScratchDirectory;
using testkit::ShellScript;

const fs::path kParser = fs::path(TIDEWELL_SOURCE_DIR) / "tests" / "e2e" / "web_page_cells.py";
constexpr int kPythonMissing = 127;

// The parser's report on a web page file (see web_page_cells.py), as lines.
std::vector<std::string> ParsedPage(const fs::path& file) {
  const ProgramExit run =
      RunToEnd(ShellScript("exec python3 \"$@\"", {kParser.string(), file.string()}));
  if (run.code == kPythonMissing) return {"python3 is not installed"};
  EXPECT_EQ(run.code, 0) << run.err;
  return testkit::SplitLines(run.out);
}

#define SKIP_WITHOUT_PYTHON(lines)                                     \
  if ((lines).size() == 1 && (lines)[0] == "python3 is not installed") \
  GTEST_SKIP() << "python3 is not installed (scripts/setup.sh installs it)"

// The lines the parser prints for a page of cells.
std::vector<std::string> ExpectedRows(const platform::ScreenBuffer& page, bool iceColors) {
  std::vector<std::string> rows;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string line;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      const platform::Cell cell = page.At(column, row);
      const int background = iceColors ? cell.attribute >> 4 : (cell.attribute >> 4) & 7;
      const bool blinks = !iceColors && (cell.attribute & 0x80) != 0;
      char text[32];
      std::snprintf(text, sizeof text, "%s%04X/%d/%d/%d", column > 1 ? " " : "",
                    static_cast<unsigned>(util::Cp437Glyph(cell.character)), cell.attribute & 0x0F,
                    background, blinks ? 1 : 0);
      line += text;
    }
    rows.push_back(line);
  }
  return rows;
}

// Compares the screen's rows of the parsed page, starting at the line after "screen N rows 25".
void ExpectScreen(const std::vector<std::string>& parsed, int number,
                  const std::vector<std::string>& expected) {
  const std::string heading = "screen " + std::to_string(number) + " rows 25";
  const auto at = std::find(parsed.begin(), parsed.end(), heading);
  ASSERT_NE(at, parsed.end()) << heading;
  for (std::size_t row = 0; row < expected.size(); ++row) {
    ASSERT_LT(at + 1 + row, parsed.end());
    ASSERT_EQ(*(at + 1 + row), expected[row]) << "screen " << number << " row " << row + 1;
  }
}

// Every character and every attribute, once with blinking and once with iCE colours, read back
// cell by cell; the title and the page's own promises with them.
TEST(WebPage, EveryCellReadsBackAsItsCharacterAndColours) {
  platform::ScreenBuffer page;
  for (int index = 0; index < platform::kScreenColumns * platform::kScreenRows; ++index) {
    page.cells[index] = {static_cast<std::uint8_t>(index % 256),
                         static_cast<std::uint8_t>((index * 37) % 256)};
  }
  ScratchDirectory folder;
  folder.Write("page.html", app::WebPageStart("Harbour <Lights> & \"Co\" \xE2\x94\x80") +
                                app::WebPageScreen(page, false, 1) +
                                app::WebPageScreen(page, true, 2) + app::WebPageEnd());
  const std::vector<std::string> parsed = ParsedPage(folder / "page.html");
  SKIP_WITHOUT_PYTHON(parsed);
  ASSERT_GE(parsed.size(), 5u);
  EXPECT_EQ(parsed[0], "lang en");
  EXPECT_EQ(parsed[1], "title Harbour <Lights> & \"Co\" \xE2\x94\x80");
  EXPECT_EQ(parsed[2], "scripts 0");
  EXPECT_EQ(parsed[3], "loads 0");
  EXPECT_EQ(parsed[4], "reduced motion stops blinking 1");
  ExpectScreen(parsed, 1, ExpectedRows(page, false));
  ExpectScreen(parsed, 2, ExpectedRows(page, true));
}

// The parsed cell at the column (1-based) of a parsed row.
std::string CellAt(const std::string& row, int column) {
  std::size_t at = 0;
  for (int skipped = 1; skipped < column && at != std::string::npos; ++skipped) {
    at = row.find(' ', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return "(no such cell)";
  return row.substr(at, row.find(' ', at) - at);
}

// Called through ASSERT_NO_FATAL_FAILURE: a failed CREATE ends the test, not only this helper.
void CreateTheExample(const testkit::BoardFolder& scratch) {
  scratch.WriteExample();
  const ProgramExit created = scratch.Run({"CREATE"});
  ASSERT_EQ(created.code, 0) << created.err;
}

// The characters of each parsed screen as VIEW writes its pages as text: 25 lines, trailing
// blanks removed, a form feed line between pages.
std::string ScreensAsText(const std::vector<std::string>& parsed) {
  std::string text;
  bool first = true;
  for (std::size_t line = 0; line < parsed.size(); ++line) {
    if (!parsed[line].starts_with("screen ")) continue;
    if (!first) text += "\f\n";
    first = false;
    for (std::size_t row = 1; row <= 25 && line + row < parsed.size(); ++row) {
      std::string glyphs;
      const std::string& cells = parsed[line + row];
      for (std::size_t at = 0; at + 4 <= cells.size(); at = cells.find(' ', at) + 1) {
        const unsigned code = std::stoul(cells.substr(at, 4), nullptr, 16);
        const auto byte = util::Cp437FromCodePoint(code);
        util::AppendGlyphUtf8(glyphs, byte ? *byte : '?');
        if (cells.find(' ', at) == std::string::npos) break;
      }
      while (!glyphs.empty() && glyphs.back() == ' ') glyphs.pop_back();
      text += glyphs + "\n";
    }
  }
  return text;
}

TEST(ViewHtml, TheExamplesPagesAsOneWebPage) {
  testkit::BoardFolder scratch;
  ASSERT_NO_FATAL_FAILURE(CreateTheExample(scratch));
  const ProgramExit shown = scratch.Run({"VIEW"});
  ASSERT_EQ(shown.code, 0) << shown.err;

  const ProgramExit run = scratch.Run({"view", "-html"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "wrote NEWS.html\n");
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> parsed = ParsedPage(scratch / "NEWS.html");
  SKIP_WITHOUT_PYTHON(parsed);
  ASSERT_GE(parsed.size(), 5u);
  EXPECT_EQ(parsed[1], "title Harbour Lights BBS");
  // The same pages as VIEW shows, cell for cell in their characters.
  EXPECT_EQ(ScreensAsText(parsed), shown.out);
  // The subject "New file areas for the winter" starts at column 20 of row 3, light magenta on
  // black; the frame's corner at column 8 of row 2 is light blue.
  const auto first = std::find(parsed.begin(), parsed.end(), "screen 1 rows 25");
  ASSERT_LT(first + 3, parsed.end());
  EXPECT_EQ(CellAt(*(first + 3), 20), "004E/13/0/0");
  EXPECT_EQ(CellAt(*(first + 2), 8), "2552/9/0/0");

  // The ASCII screen, whose name differs only in its extension, gives a page of its own with
  // its own 20-line pages, and leaves the ANSI screen's page as it was.
  const std::string ansiPage = scratch.Read("NEWS.html");
  const ProgramExit ascii = scratch.Run({"VIEW", "-ASC", "-Html"});
  ASSERT_EQ(ascii.code, 0) << ascii.err;
  EXPECT_EQ(ascii.out, "wrote NEWS-ascii.html\n");
  EXPECT_EQ(scratch.Read("NEWS.html"), ansiPage);
  const ProgramExit asciiShown = scratch.Run({"VIEW", "-ASC"});
  EXPECT_EQ(ScreensAsText(ParsedPage(scratch / "NEWS-ascii.html")), asciiShown.out);
}

// A file named on the command line, without a configuration: the page is named after it and
// titled with its name; with -PNG the pictures come too, each as it lands, and the page, which
// takes every page on its way, last.
TEST(ViewHtml, AFileWithoutConfigurationAndWithPictures) {
  testkit::BoardFolder example;
  ASSERT_NO_FATAL_FAILURE(CreateTheExample(example));
  testkit::BoardFolder scratch;
  fs::create_directory(scratch / "shown");
  fs::copy_file(example / "NEWS.ANS", scratch / "shown" / "front.page.ans");

  const ProgramExit run = scratch.Run({"VIEW", "-HTML", "shown/front.page.ans", "-PNG"});
#ifdef TIDEWELL_HAS_PNG
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "wrote shown/front.page-1.png\nwrote shown/front.page-2.png\n"
            "wrote shown/front.page-3.png\nwrote shown/front.page.html\n");
#else
  // Without pictures in the build nothing is written.
  EXPECT_EQ(run.code, 1);
  EXPECT_FALSE(fs::exists(scratch / "shown" / "front.page.html"));
  return;
#endif
  const std::vector<std::string> parsed = ParsedPage(scratch / "shown" / "front.page.html");
  SKIP_WITHOUT_PYTHON(parsed);
  ASSERT_GE(parsed.size(), 2u);
  EXPECT_EQ(parsed[1], "title front.page.ans");
}

// A screen file named like its own page is shown, never overwritten by it.
TEST(ViewHtml, NeverReplacesTheScreenItShows) {
  testkit::BoardFolder scratch;
  scratch.Write("news.html", "\x1b[2JHello\r\n");
  const ProgramExit run = scratch.Run({"VIEW", "news.html", "-HTML"});
  EXPECT_EQ(run.code, 5);
  EXPECT_EQ(run.err, "Runtime error 5: access denied (news.html)\n");
  EXPECT_EQ(scratch.Read("news.html"), "\x1b[2JHello\r\n");
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"news.html"});
}

#ifdef TIDEWELL_HAS_PNG

Picture Decode(const std::string& bytes) {
  return testkit::DecodePng(bytes);
}

// The colour of a cell of the 8 x 16 picture when all its pixels have it (a blank or a full
// block), else nothing.
std::optional<std::uint32_t> UniformCell(const Picture& picture, int column, int row) {
  const std::uint32_t first = picture.Packed((column - 1) * 8, (row - 1) * 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (picture.Packed((column - 1) * 8 + x, (row - 1) * 16 + y) != first) return std::nullopt;
    }
  }
  return first;
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
      return false;
  }
  return true;
}

// The web page drawn by a real browser shows the same colours as the picture of the page: the
// screen is found on the page's own background, cut into 80 x 25 cells, and each cell that the
// picture fills with one colour (a blank, a full block) shows that colour at its centre.
// Motion is reduced, so the blinking blocks show as on.
TEST(ViewHtml, ABrowserShowsTheColoursOfThePicture) {
  const ProgramExit which =
      RunToEnd(ShellScript("command -v chromium || command -v chromium-browser || exit 1", {}));
  if (which.code != 0) {
    // Under CI the browser is one of the test packages (scripts/setup.sh): its absence is a fault.
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") {
      FAIL() << "CI=true but no chromium is installed to draw the page (scripts/setup.sh)";
    }
    GTEST_SKIP() << "no chromium installed to draw the page (scripts/setup.sh installs it)";
  }
  const std::string browser = testkit::SplitLines(which.out)[0];

  testkit::BoardFolder scratch;
  std::string screen = "\x1b[2J\x1b[0;1;37mColours\r\n";
  for (int background = 0; background < 8; ++background) {
    screen += "\x1b[0;4" + std::to_string(background) + ";3" + std::to_string(7 - background) +
              "m  text  \x1b[1m\xDB\xDB  \x1b[5m\xDB  blink \xB0\xB1\xB2\r\n";
  }
  screen +=
      "\x1b[0;34m\xDA\xC4\xC4\xC4\xBF\r\n\xB3\x1b[44m   \x1b[40m\xB3\r\n\xC0\xC4\xC4\xC4\xD9\r\n";
  scratch.Write("fixture.ans", screen);
  const ProgramExit view = scratch.Run({"VIEW", "fixture.ans", "-PNG", "-HTML"});
  ASSERT_EQ(view.code, 0) << view.err;

  const fs::path shot = scratch.Root() / "shot.png";
  const ProgramExit drawn = RunToEnd(
      ShellScript("exec timeout 120 \"$1\" --headless --no-sandbox --disable-gpu --hide-scrollbars "
                  "--force-prefers-reduced-motion --disable-background-networking "
                  "--disable-component-update --disable-sync --no-first-run --user-data-dir=\"$2\" "
                  "--window-size=1000,600 --screenshot=\"$3\" \"file://$4\"",
                  {browser, (scratch.Root() / "profile").string(), shot.string(),
                   (scratch / "fixture.html").string()}));
  ASSERT_EQ(drawn.code, 0) << drawn.err;
  const Picture page = Decode(ReadBytes(shot));
  const Picture picture = Decode(scratch.Read("fixture-1.png"));
  ASSERT_GT(page.width, 0);

  // The screen: the rows and columns from the first pixel that is not the page's background.
  const std::uint32_t pageBackground = page.Packed(0, 0);
  int top = -1, bottom = -1, left = page.width, right = -1;
  for (int y = 0; y < page.height && (bottom < 0 || top < 0); ++y) {
    bool any = false;
    for (int x = 0; x < page.width; ++x) {
      if (page.Packed(x, y) == pageBackground) continue;
      any = true;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (any && top < 0) top = y;
    if (!any && top >= 0) bottom = y;
  }
  ASSERT_GE(top, 0) << "no screen on the page";
  ASSERT_GT(bottom, top);
  const double cellWidth = (right + 1 - left) / 80.0;
  const double cellHeight = (bottom - top) / 25.0;
  EXPECT_NEAR(cellHeight, 16.0, 0.01);  // 16 pixels a row, as in the picture

  int compared = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const auto expected = UniformCell(picture, column, row);
      if (!expected) continue;
      const int x = left + static_cast<int>((column - 0.5) * cellWidth);
      const int y = top + static_cast<int>((row - 0.5) * cellHeight);
      ++compared;
      ASSERT_TRUE(Near(page.Packed(x, y), *expected))
          << "cell " << column << "," << row << ": " << std::hex << page.Packed(x, y)
          << " instead of " << *expected;
    }
  }
  EXPECT_GT(compared, 25 * 40);
}

#endif

}  // namespace
