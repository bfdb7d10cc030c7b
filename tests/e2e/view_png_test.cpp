// VIEW -PNG draws each page of a screen file as a picture beside it, in the PC's colours and
// its 8 x 16 font.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board_folder.h"
#include "png_picture.h"

#ifdef TIDEWELL_HAS_PNG
#include "platform/pictures/system_fonts.h"
#include "util/cp437.h"
#endif

namespace {

using testkit::Picture;
using testkit::ProgramExit;
using testkit::ReadBytes;
using testkit::Rgb;
using testkit::RunToEnd;

constexpr int kWidth = 640;
constexpr int kHeight = 400;

// Called through ASSERT_NO_FATAL_FAILURE: a failed CREATE ends the test, not only this helper.
void CreateTheExample(const testkit::BoardFolder& scratch) {
  scratch.WriteExample();
  const ProgramExit created = scratch.Run({"CREATE"});
  ASSERT_EQ(created.code, 0) << created.err;
}

#ifdef TIDEWELL_HAS_PNG

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kLightBlue{0x55, 0x55, 0xFF};
constexpr Rgb kLightMagenta{0xFF, 0x55, 0xFF};

Picture Decode(const std::string& bytes) {
  return testkit::DecodePng(bytes);
}

// Checks that the cell at the column and row (1-based) shows the byte's glyph: its lit pixels
// in the foreground colour, the others in the background colour.
void ExpectCell(const Picture& picture, int column, int row, std::uint8_t byte, Rgb foreground,
                Rgb background) {
  static const platform::Cp437Font font = platform::LoadSystemCp437Font();
  const platform::Glyph& glyph = font.glyphs[byte];
  ASSERT_TRUE(column >= 1 && row >= 1 && column * 8 <= picture.width && row * 16 <= picture.height)
      << "cell " << column << "," << row << " lies outside a picture of " << picture.width << " x "
      << picture.height;
  ASSERT_NE(glyph, platform::Glyph{}) << "byte " << int{byte} << " has a blank glyph";
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool lit = (glyph[y] & (0x80 >> x)) != 0;
      ASSERT_EQ(picture.At((column - 1) * 8 + x, (row - 1) * 16 + y), lit ? foreground : background)
          << "cell " << column << "," << row << " pixel " << x << "," << y;
    }
  }
}

TEST(ViewPng, TheExamplesPagesAsPictures) {
  testkit::BoardFolder scratch;
  ASSERT_NO_FATAL_FAILURE(CreateTheExample(scratch));
  const ProgramExit run = scratch.Run({"VIEW", "-PNG"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "wrote NEWS-1.png\nwrote NEWS-2.png\nwrote NEWS-3.png\n");
  EXPECT_EQ(run.err, "");  // every glyph was found
  EXPECT_FALSE(std::filesystem::exists(scratch / "NEWS-4.png"));

  const Picture first = Decode(scratch.Read("NEWS-1.png"));
  ASSERT_EQ(first.width, kWidth);
  ASSERT_EQ(first.height, kHeight);
  // The top left corner of the frame, at column 8 of row 2, in light blue: its strokes reach
  // the cell's right and bottom edges and leave its top left pixel dark.
  ExpectCell(first, 8, 2, 0xD5, kLightBlue, kBlack);
  EXPECT_EQ(first.At(7 * 8, 1 * 16), kBlack);
  bool reachesRight = false;
  bool reachesBottom = false;
  for (int along = 0; along < 16; ++along) {
    reachesRight = reachesRight || first.At(7 * 8 + 7, 1 * 16 + along) == kLightBlue;
    if (along < 8)
      reachesBottom = reachesBottom || first.At(7 * 8 + along, 1 * 16 + 15) == kLightBlue;
  }
  EXPECT_TRUE(reachesRight);
  EXPECT_TRUE(reachesBottom);
  // The subject "New file areas for the winter" starts at column 20 of row 3, in light magenta.
  ExpectCell(first, 20, 3, 'N', kLightMagenta, kBlack);
  ExpectCell(first, 21, 3, 'e', kLightMagenta, kBlack);
  // Below the page, nothing: row 25 is black.
  for (int x = 0; x < kWidth; ++x) ASSERT_EQ(first.At(x, kHeight - 1), kBlack) << x;

  const Picture second = Decode(scratch.Read("NEWS-2.png"));
  EXPECT_EQ(second.width, kWidth);
  ExpectCell(second, 20, 3, 'S', kLightMagenta, kBlack);  // "Second node is online"
}

// A cell's pixels as rows of eight, lit where they differ from the background.
std::vector<std::uint8_t> CellRows(const Picture& picture, int column, int row, Rgb background) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < 16; ++y) {
    std::uint8_t bits = 0;
    for (int x = 0; x < 8; ++x) {
      if (picture.At((column - 1) * 8 + x, (row - 1) * 16 + y) != background) bits |= 0x80 >> x;
    }
    rows.push_back(bits);
  }
  return rows;
}

// The separate strokes that a line through the cell crosses: down its pixel column x, or
// across its pixel row y.
int StrokesDown(const std::vector<std::uint8_t>& rows, int x) {
  int strokes = 0;
  bool inStroke = false;
  for (const std::uint8_t bits : rows) {
    const bool lit = (bits & (0x80 >> x)) != 0;
    strokes += lit && !inStroke ? 1 : 0;
    inStroke = lit;
  }
  return strokes;
}

int StrokesAcross(const std::vector<std::uint8_t>& rows, int y) {
  int strokes = 0;
  bool inStroke = false;
  for (int x = 0; x < 8; ++x) {
    const bool lit = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
    strokes += lit && !inStroke ? 1 : 0;
    inStroke = lit;
  }
  return strokes;
}

struct FramePiece {
  const char* what;
  std::uint8_t doubled;  // the byte of the double-line piece
  std::uint8_t single;   // the byte of the same piece in single lines
  bool down;             // the doubled strokes are crossed going down the cell, else across
  int at;                // at this pixel column (down) or row (across)
};

// Our frames are drawn in double lines, and so are they in the pictures: the console font maps
// them to its single-line glyphs only as stand-ins, and a stand-in is not taken.
TEST(ViewPng, DoubleLineFramesAreDrawnDouble) {
  constexpr FramePiece kPieces[] = {
      {"horizontal", 0xCD, 0xC4, true, 0},          {"vertical", 0xBA, 0xB3, false, 8},
      {"down and right", 0xD5, 0xDA, true, 7},      {"down and left", 0xB8, 0xBF, true, 0},
      {"up and right", 0xD4, 0xC0, true, 7},        {"up and left", 0xBE, 0xD9, true, 0},
      {"corner, both double", 0xC9, 0xDA, true, 7},
  };
  std::string screen;
  for (const FramePiece& piece : kPieces) {
    screen += static_cast<char>(piece.doubled);
    screen += static_cast<char>(piece.single);
  }
  // The triangles are not the arrows that stand in for them either.
  screen += "";
  testkit::BoardFolder scratch;
  scratch.Write("frame.ans", screen);
  const ProgramExit run = scratch.Run({"VIEW", "frame.ans", "-PNG"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Picture picture = Decode(scratch.Read("frame-1.png"));
  ASSERT_EQ(picture.width, kWidth);
  int column = 1;
  for (const FramePiece& piece : kPieces) {
    SCOPED_TRACE(piece.what);
    const auto doubled = CellRows(picture, column++, 1, kBlack);
    const auto single = CellRows(picture, column++, 1, kBlack);
    const auto strokes = [&](const std::vector<std::uint8_t>& rows) {
      return piece.down ? StrokesDown(rows, piece.at) : StrokesAcross(rows, piece.at);
    };
    EXPECT_EQ(strokes(doubled), 2);
    EXPECT_EQ(strokes(single), 1);
  }
  EXPECT_NE(CellRows(picture, column, 1, kBlack), CellRows(picture, column + 1, 1, kBlack));
  EXPECT_NE(CellRows(picture, column + 2, 1, kBlack), CellRows(picture, column + 3, 1, kBlack));
}

// The options come in any case and order; the pictures go beside the screen file, named after
// it without its extension.
TEST(ViewPng, PictureNamesFollowTheScreenFile) {
  testkit::BoardFolder scratch;
  ASSERT_NO_FATAL_FAILURE(CreateTheExample(scratch));
  std::filesystem::create_directory(scratch / "shown");
  std::filesystem::copy_file(scratch / "NEWS.ANS", scratch / "shown" / "front.page.ans");

  const ProgramExit named = scratch.Run({"view", "-png", "shown/front.page.ans"});
  ASSERT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(named.out,
            "wrote shown/front.page-1.png\nwrote shown/front.page-2.png\n"
            "wrote shown/front.page-3.png\n");
  EXPECT_EQ(Decode(ReadBytes(scratch / "shown" / "front.page-3.png")).height, kHeight);

  // The ASCII screen is paged by its own pages, 20 lines each, and has no colours; named like
  // the ANSI screen but for its extension, its pictures carry a mark and leave the ANSI
  // screen's pictures as they were.
  ASSERT_EQ(scratch.Run({"VIEW", "-PNG"}).code, 0);
  const std::string ansiPicture = scratch.Read("NEWS-1.png");
  const ProgramExit ascii = scratch.Run({"VIEW", "-ASC", "-Png"});
  ASSERT_EQ(ascii.code, 0) << ascii.err;
  EXPECT_EQ(ascii.out, "wrote NEWS-ascii-1.png\nwrote NEWS-ascii-2.png\nwrote NEWS-ascii-3.png\n");
  ASSERT_TRUE(std::filesystem::exists(scratch / "NEWS-ascii-1.png"));
  ExpectCell(Decode(scratch.Read("NEWS-ascii-1.png")), 20, 3, 'N', {0xAA, 0xAA, 0xAA}, kBlack);
  EXPECT_EQ(scratch.Read("NEWS-1.png"), ansiPicture);
}

// A SAUCE record of 128 bytes after byte 26; flags bit 0 asks for iCE colours.
std::string SauceRecord(std::uint8_t flags) {
  std::string record = "SAUCE00";
  record.resize(128, ' ');
  record[94] = 1;  // a character screen
  record[105] = static_cast<char>(flags);
  return "\x1a" + record;
}

// iCE colours (ESC[?33h, or a SAUCE record asking for them) draw the blink bit as a bright
// background; without them a blinking cell shows its text on its own background. A control
// byte draws its glyph.
TEST(ViewPng, IceColoursGiveBrightBackgrounds) {
  testkit::BoardFolder scratch;
  const std::string art = "\x1b[5;44m\x03";
  scratch.Write("mode.ans", "\x1b[?33h" + art);
  scratch.Write("sauce.ans", art + SauceRecord(0x01));
  scratch.Write("plain.ans", art + SauceRecord(0x00));
  constexpr Rgb kBlue{0x00, 0x00, 0xAA};
  constexpr Rgb kLightGrey{0xAA, 0xAA, 0xAA};
  for (const char* name : {"mode", "sauce", "plain"}) {
    const std::string screen = std::string(name) + ".ans";
    const ProgramExit run = scratch.Run({"VIEW", screen, "-PNG"});
    ASSERT_EQ(run.code, 0) << run.err;
    const Rgb background = std::string(name) == "plain" ? kBlue : kLightBlue;
    ExpectCell(Decode(scratch.Read(std::string(name) + "-1.png")), 1, 1, 0x03, kLightGrey,
               background);
  }
}

// Every name is checked before the first picture: a folder in the way writes none. A symbolic
// link of a picture's name is replaced itself, never followed; a stream's pictures go to the
// current folder, named after it.
TEST(ViewPng, PicturesTakeTheirNamesAndNothingElse) {
  testkit::BoardFolder scratch;
  ASSERT_NO_FATAL_FAILURE(CreateTheExample(scratch));
  scratch.Write("kept.txt", "the sysop's");
  std::filesystem::create_symlink("kept.txt", scratch / "NEWS-1.png");
  std::filesystem::create_directory(scratch / "NEWS-3.png");
  const ProgramExit refused = scratch.Run({"VIEW", "-PNG"});
  EXPECT_EQ(refused.code, 5);
  EXPECT_EQ(refused.err, "Runtime error 5: access denied (NEWS-3.png)\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_TRUE(std::filesystem::is_symlink(scratch / "NEWS-1.png"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "NEWS-2.png"));

  std::filesystem::remove(scratch / "NEWS-3.png");
  const ProgramExit run = scratch.Run({"VIEW", "-PNG"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "wrote NEWS-1.png\nwrote NEWS-2.png\nwrote NEWS-3.png\n");
  EXPECT_FALSE(std::filesystem::is_symlink(scratch / "NEWS-1.png"));
  EXPECT_EQ(scratch.Read("kept.txt"), "the sysop's");
  EXPECT_EQ(Decode(scratch.Read("NEWS-1.png")).height, kHeight);

  const ProgramExit stream = RunToEnd({.arguments = {"VIEW", "/dev/stdin", "-PNG"},
                                       .folder = scratch.Path(),
                                       .input = scratch.Read("NEWS.ANS")});
  ASSERT_EQ(stream.code, 0) << stream.err;
  EXPECT_EQ(stream.out.rfind("wrote stdin-1.png\n", 0), 0u) << stream.out;
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "stdin-1.png"));
}

#else

TEST(ViewPng, ABuildWithoutPngSupportSaysSo) {
  testkit::BoardFolder scratch;
  ASSERT_NO_FATAL_FAILURE(CreateTheExample(scratch));
  const ProgramExit run = scratch.Run({"VIEW", "-PNG"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "tidewell: this build has no PNG support\n");
  GTEST_SKIP() << "this build has no PNG support (libpng or zlib missing): pictures not checked";
}

#endif

}  // namespace
