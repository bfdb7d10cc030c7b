// The picture font: console fonts (PSF) and Unifont's .hex text read from their bytes, the
// shades and blocks drawn by rule, a glyph for every code page 437 byte, and pages drawn with it.

#include "platform/fonts/cp437_font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/view/page_raster.h"
#include "platform/fonts/block_glyphs.h"
#include "platform/fonts/hex_font.h"
#include "platform/fonts/psf_font.h"

#ifdef TIDEWELL_HAS_PNG
#include "platform/files/whole_file.h"
#include "platform/pictures/gzip_bytes.h"
#include "platform/pictures/system_fonts.h"
#endif

namespace {

using platform::Glyph;

constexpr Glyph kSmile{0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD,
                       0x99, 0x81, 0x81, 0x7E, 0x00, 0x00, 0x00, 0x00};
constexpr Glyph kLetter{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE,
                        0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};

void AppendCode(std::string& bytes, std::uint16_t code) {
  bytes += static_cast<char>(code & 0xFF);
  bytes += static_cast<char>(code >> 8);
}

// A PSF version 1 font of 256 glyphs with a Unicode table: glyph 1 is a smile for U+263A and
// U+0001, plus a sequence that is passed over; glyph 65 is a letter for U+0041.
std::string TinyPsfFont() {
  std::string bytes{"\x36\x04\x02\x10", 4};
  for (int index = 0; index < 256; ++index) {
    const Glyph glyph = index == 1 ? kSmile : index == 'A' ? kLetter : Glyph{};
    bytes.append(reinterpret_cast<const char*>(glyph.data()), glyph.size());
  }
  for (int index = 0; index < 256; ++index) {
    if (index == 1) {
      for (std::uint16_t code : {0x263A, 0x0001, 0xFFFE, 0x0042, 0x0301}) AppendCode(bytes, code);
    }
    if (index == 'A') AppendCode(bytes, 0x0041);
    AppendCode(bytes, 0xFFFF);
  }
  return bytes;
}

TEST(PsfFont, ReadsGlyphsByTheirCodePoints) {
  const auto font = platform::ReadPsfFont(TinyPsfFont());
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->size(), 3u);
  EXPECT_EQ(font->at(0x263A), kSmile);
  EXPECT_EQ(font->at(0x0001), kSmile);
  EXPECT_EQ(font->at(0x0041), kLetter);
  EXPECT_FALSE(font->contains(0x0042));  // only in a sequence
}

// A glyph's table entry names first the character it was drawn for; the rest it only stands
// in for, and are left out on request.
TEST(PsfFont, LeavesOutTheCharactersAGlyphOnlyStandsIn) {
  const auto font = platform::ReadPsfFont(TinyPsfFont(), platform::StandIns::kLeftOut);
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->size(), 2u);
  EXPECT_EQ(font->at(0x263A), kSmile);
  EXPECT_FALSE(font->contains(0x0001));
  EXPECT_EQ(font->at(0x0041), kLetter);
}

struct BadPsf {
  const char* what;
  std::string bytes;
};

std::string Changed(std::size_t at, char value) {
  std::string bytes = TinyPsfFont();
  bytes[at] = value;
  return bytes;
}

class PsfFontRejects : public testing::TestWithParam<BadPsf> {};

TEST_P(PsfFontRejects, WhatIsNotAnEightBySixteenFontWithATable) {
  EXPECT_FALSE(platform::ReadPsfFont(GetParam().bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PsfFontRejects,
    testing::Values(BadPsf{"Empty", ""}, BadPsf{"WrongMagic", Changed(0, '\x37')},
                    BadPsf{"PsfVersion2", std::string("\x72\xB5\x4A\x86", 4) + TinyPsfFont()},
                    BadPsf{"EightRowsHigh", Changed(3, '\x08')},
                    BadPsf{"NoUnicodeTable", Changed(2, '\x00')},
                    BadPsf{"GlyphsCutShort", TinyPsfFont().substr(0, 4 + 100 * 16)},
                    BadPsf{"TableCutShort", TinyPsfFont().substr(0, TinyPsfFont().size() - 1)},
                    BadPsf{"TableOf512GlyphsMissing", Changed(2, '\x03')}),
    [](const testing::TestParamInfo<BadPsf>& param) { return std::string(param.param.what); });

TEST(HexFont, ReadsTheWantedEightBySixteenGlyphs) {
  const std::string text =
      "0041:000010386CC6C6FEC6C6C6C600000000\n"
      "263A:00007E81A58181BD9981817E00000000\r\n"
      "0042:0000FC66667C6666666666FC00000000\n"  // not wanted
      "4E00:00000000000000000000000000000000"    // double width: 64 digits
      "00000000000000000000000000000000\n"
      "2665:00006CFEFEFE7C381000\n"              // cut short
      "ZZZZ:00007E81A58181BD9981817E00000000\n"  // damaged
      "2660:00001038GG7C38100000000000000000\n"  // damaged digits
      "no colon here\n"
      "263B:00007EFFDBFFFFC3E7FFFF7E00000000";  // no line end at the end
  const auto font = platform::ReadHexFont(text, {0x41, 0x263A, 0x4E00, 0x2665, 0x2660, 0x263B});
  EXPECT_EQ(font.size(), 3u);
  EXPECT_EQ(font.at(0x41), kLetter);
  EXPECT_EQ(font.at(0x263A), kSmile);
  EXPECT_EQ(font.at(0x263B)[4], 0xDB);
}

int LitPixels(const Glyph& glyph, int firstRow = 0, int endRow = platform::kGlyphHeight) {
  int lit = 0;
  for (int row = firstRow; row < endRow; ++row) lit += std::popcount(glyph[row]);
  return lit;
}

struct RuleCase {
  const char* what;
  char32_t codePoint;
  int litPixels;          // of the 128
  int litInTopHalf;       // of the 64 in rows 0 to 7
  std::uint8_t firstRow;  // the pattern of row 0
};

class RuleDrawn : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleDrawn, ShadesAndBlocksCoverTheirShareOfTheCell) {
  const RuleCase& expected = GetParam();
  const auto glyph = platform::RuleDrawnGlyph(expected.codePoint);
  ASSERT_TRUE(glyph.has_value());
  EXPECT_EQ(LitPixels(*glyph), expected.litPixels);
  EXPECT_EQ(LitPixels(*glyph, 0, 8), expected.litInTopHalf);
  EXPECT_EQ((*glyph)[0], expected.firstRow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleDrawn,
    testing::Values(
        RuleCase{"Space", 0x0020, 0, 0, 0x00}, RuleCase{"NoBreakSpace", 0x00A0, 0, 0, 0x00},
        RuleCase{"LightShade", 0x2591, 32, 16, 0x22}, RuleCase{"MediumShade", 0x2592, 64, 32, 0x55},
        RuleCase{"DarkShade", 0x2593, 96, 48, 0xDD}, RuleCase{"FullBlock", 0x2588, 128, 64, 0xFF},
        RuleCase{"LowerHalf", 0x2584, 64, 0, 0x00}, RuleCase{"UpperHalf", 0x2580, 64, 64, 0xFF},
        RuleCase{"LeftHalf", 0x258C, 64, 32, 0xF0}, RuleCase{"RightHalf", 0x2590, 64, 32, 0x0F}),
    [](const testing::TestParamInfo<RuleCase>& param) { return std::string(param.param.what); });

TEST(RuleDrawn, NothingForOtherCodePoints) {
  EXPECT_FALSE(platform::RuleDrawnGlyph(0x0041).has_value());
  EXPECT_FALSE(platform::RuleDrawnGlyph(0x2500).has_value());
}

TEST(Cp437Font, RulesFirstThenTheFontsInOrderThenABox) {
  const Glyph blank{};
  // The first font claims a full block that is blank; rules win over fonts.
  const platform::GlyphsByCodePoint preferred{{0x263A, kSmile}, {0x2588, blank}};
  const platform::GlyphsByCodePoint fuller{{0x263A, kLetter}, {0x0041, kLetter}};
  const std::vector<platform::GlyphsByCodePoint> fonts{preferred, fuller};
  const platform::Cp437Font font = platform::BuildCp437Font(fonts);

  EXPECT_EQ(font.glyphs[0x01], kSmile);  // from the preferred font
  EXPECT_EQ(font.glyphs['A'], kLetter);  // only the fuller font has it
  EXPECT_EQ(LitPixels(font.glyphs[0xDB]), 128);
  EXPECT_EQ(font.glyphs[0x00], blank);
  EXPECT_EQ(font.glyphs[0x20], blank);
  EXPECT_EQ(font.glyphs[0xFF], blank);
  // Every byte that no font has is listed and drawn as a visible box.
  EXPECT_EQ(font.missing.size(), 256u - 2 - 8 - 3);
  EXPECT_EQ(font.missing.front(), 0x02);
  EXPECT_GT(LitPixels(font.glyphs['B']), 0);
  EXPECT_EQ(font.glyphs['B'], font.glyphs[0x02]);
}

TEST(PagePixels, EachCellInItsColorsWithBlinkShownAsItsTextIsOn) {
  const std::vector<platform::GlyphsByCodePoint> fonts{{{0x0041, kLetter}}};
  const platform::Cp437Font font = platform::BuildCp437Font(fonts);
  platform::ScreenBuffer page;
  page.At(1, 1) = {'A', 0x1E};     // yellow on blue
  page.At(80, 25) = {0xDB, 0xCA};  // blinking light green on red
  const std::vector<std::uint8_t> pixels = app::PagePixels(page, font);
  ASSERT_EQ(pixels.size(), 640u * 400u);
  const auto at = [&](int x, int y) { return int{pixels[static_cast<std::size_t>(y) * 640 + x]}; };

  EXPECT_EQ(at(0, 0), 1);   // the letter's empty top row: the background
  EXPECT_EQ(at(3, 2), 14);  // its apex: 0x10 in row 2 is the fourth pixel
  EXPECT_EQ(at(2, 2), 1);
  EXPECT_EQ(at(8, 0), 0);  // the next cell: a blank in grey on black shows black
  EXPECT_EQ(at(639, 399), 10);
  EXPECT_EQ(at(632, 384), 10);
}

#ifdef TIDEWELL_HAS_PNG

TEST(SystemFonts, DrawEveryByteOfTheCodePage) {
  for (const char* path :
       {"/usr/share/consolefonts/Uni2-VGA16.psf.gz", "/usr/share/unifont/unifont.hex"}) {
    if (!std::filesystem::exists(path)) {
      GTEST_SKIP() << path << " is not installed (scripts/setup.sh installs it)";
    }
  }
  const platform::Cp437Font font = platform::LoadSystemCp437Font();
  EXPECT_TRUE(font.missing.empty()) << font.missing.size() << " glyphs missing";
  EXPECT_EQ(LitPixels(font.glyphs[0xB2]), 96);  // by rule, though the VGA font lacks it
}

TEST(GzipBytes, TheConsoleFontAndItsDamage) {
  const char* path = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
  platform::FileResult<std::string> read = platform::ReadWholeFile(path);
  if (!read.Ok()) GTEST_SKIP() << path << " is not installed (scripts/setup.sh installs it)";
  const std::string& compressed = read.Value();
  const auto content = platform::GunzipBytes(compressed);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->substr(0, 2), "\x36\x04");
  EXPECT_TRUE(platform::ReadPsfFont(*content).has_value());
  EXPECT_FALSE(platform::GunzipBytes(compressed.substr(0, compressed.size() / 2)).has_value());
  EXPECT_FALSE(platform::GunzipBytes("not gzip at all").has_value());
  EXPECT_FALSE(platform::GunzipBytes("").has_value());
}

#endif

}  // namespace
