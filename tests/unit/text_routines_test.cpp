/*
 * Checks the text helpers in util: number conversion, filling, padding, trimming, upper case,
 * cutting and the length limits of the counted strings. Tables of inputs cover the limits and
 * malformed numbers, and the character tests go through all 256 codes. Text that is no valid
 * number converts to 0 instead of raising an error, and a text too long for a counted string is
 * cut, at 255 characters unless a shorter maximum is declared.
 */
#include "util/text_routines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using util::CountedString;

namespace {

// Copies the text out with its length, so zero bytes inside count in a comparison and the copy
// outlives a temporary result.
std::string Bytes(const CountedString& text) {
  return std::string(text.View());
}

// Values below zero give 0 like zero itself, INT32_MIN included, whose negation would not fit 32
// bits.
TEST(IntToText, DigitsOfPositiveValuesAndZeroOtherwise) {
  const struct {
    std::int32_t value;
    const char* text;
  } cases[] = {{0, "0"},   {-5, "0"},      {INT32_MIN, "0"},          {7, "7"},
               {10, "10"}, {1995, "1995"}, {2147483647, "2147483647"}};
  for (const auto& c : cases) EXPECT_EQ(Bytes(util::IntToText(c.value)), c.text) << c.value;
}

// Above 80 the count falls back to a single copy, not to 80: 81 and 255 both give one character.
TEST(FillText, CountsUpToEightyAndOneCopyAbove) {
  EXPECT_EQ(Bytes(util::FillText(0, '-')), "");
  EXPECT_EQ(Bytes(util::FillText(1, '\xC4')), "\xC4");
  EXPECT_EQ(Bytes(util::FillText(80, '=')), std::string(80, '='));
  EXPECT_EQ(Bytes(util::FillText(81, '=')), "=");
  EXPECT_EQ(Bytes(util::FillText(255, '=')), "=");
}

TEST(PadLeft, FillsInFrontAndNeverCuts) {
  const struct {
    const char* text;
    std::uint8_t width;
    const char* padded;
  } cases[] = {{"7", 2, "07"}, {"abc", 2, "abc"}, {"ab", 2, "ab"}, {"", 3, "000"}, {"12", 0, "12"}};
  for (const auto& c : cases) EXPECT_EQ(Bytes(util::PadLeft(c.text, c.width, '0')), c.padded);
  // 255 is the longest a CountedString can be, so the padding must just fill it.
  EXPECT_EQ(util::PadLeft("x", 255, ' ').Length(), 255u);
}

TEST(Trim, BlanksAreZeroTabSpaceAnd255Only) {
  using namespace std::string_literals;
  const std::string mixed = "\t abc \xFF"s;
  EXPECT_EQ(Bytes(util::Trim(mixed)), "abc");
  EXPECT_EQ(Bytes(util::TrimLeft(mixed)), "abc \xFF");
  EXPECT_EQ(Bytes(util::TrimRight(mixed)), "\t abc");
  // The s suffix keeps the zero bytes; as a plain C string this text would end before the a.
  EXPECT_EQ(Bytes(util::Trim("\0a\0"s)), "a");
  EXPECT_EQ(Bytes(util::Trim(std::string(255, ' '))), "");
  // Line feed, carriage return and form feed are not blanks and stay at both ends.
  EXPECT_EQ(Bytes(util::Trim("\nabc\r\x0C")), "\nabc\r\x0C");
  EXPECT_EQ(Bytes(util::Trim(" a b ")), "a b");
  for (int code = 0; code < 256; ++code) {
    const bool blank = code == 0 || code == 9 || code == 32 || code == 255;
    EXPECT_EQ(util::IsBlank(static_cast<char>(code)), blank) << code;
  }
}

TEST(UpCase, AsciiLettersAndEightAccentedLetters) {
  const std::pair<std::uint8_t, std::uint8_t> changed[] = {{0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
                                                           {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92},
                                                           {0x94, 0x99}, {0xA4, 0xA5}};
  for (int code = 0; code < 256; ++code) {
    std::uint8_t expected = static_cast<std::uint8_t>(code);
    if (code >= 'a' && code <= 'z') expected = static_cast<std::uint8_t>(code - 32);
    for (const auto& [lower, upper] : changed) {
      if (code == lower) expected = upper;
    }
    // Compared as unsigned bytes, since char may be signed and codes from 128 up would turn
    // negative.
    EXPECT_EQ(static_cast<std::uint8_t>(util::UpCaseChar(static_cast<char>(code))), expected)
        << code;
  }
  EXPECT_EQ(Bytes(util::UpCaseText("node\x84*n.log\x83")), "NODE\x8E*N.LOG\x83");
  // Plain upper case leaves every accented letter alone.
  EXPECT_EQ(Bytes(util::UpperText("create\x84\x81 -noAns")), "CREATE\x84\x81 -NOANS");
}

TEST(LeftRightText, CountsAgainstLength) {
  EXPECT_EQ(Bytes(util::LeftText(3, "abcdef")), "abc");
  // A count beyond the length gives the whole text, without padding.
  EXPECT_EQ(Bytes(util::LeftText(10, "abc")), "abc");
  EXPECT_EQ(Bytes(util::LeftText(0, "abc")), "");
  EXPECT_EQ(Bytes(util::LeftText(3, "")), "");
  EXPECT_EQ(Bytes(util::RightText(2, "12:34:56")), "56");
  EXPECT_EQ(Bytes(util::RightText(5, "abc")), "abc");
  EXPECT_EQ(Bytes(util::RightText(0, "abc")), "");
  EXPECT_EQ(Bytes(util::RightText(2, "")), "");
}

TEST(TextToInt, NumberSyntaxAfterTrimming) {
  // The blanks that Trim removes may stand around the number, and a sign may stand before the $ of
  // a hexadecimal one. Hexadecimal may use the 32 bits in full, so $FFFFFFFF is -1, while a value
  // that does not fit gives 0 and is not clamped.
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {" 12 ", 12},
      {"\t12\xFF", 12},
      {"12a", 0},
      {"", 0},
      {"   ", 0},
      {"+", 0},
      {"-", 0},
      {"+7", 7},
      {"-7", -7},
      {"--7", 0},
      {"+-7", 0},
      {"1 2", 0},
      {"1.5", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", INT32_MIN},
      {"-2147483649", 0},
      {"99999999999999999999", 0},
      {"0000000000000000000042", 42},
      {"$1f", 31},
      {"$1F", 31},
      {"$", 0},
      {"-$", 0},
      {"$g", 0},
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", INT32_MIN},
      {"$100000000", 0},
      {"-$10", -16},
      {"+$10", 16},
      {"$-10", 0},
      {"0x10", 0},
      {"7\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(util::TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ValOrZero, NoTrimmingAndLowSixteenBits) {
  // Leading spaces are accepted, but a trailing space or a tab gives 0. Larger values keep their
  // low sixteen bits: 70000 - 65536 = 4464, and 65535 reads as -1.
  const struct {
    const char* text;
    std::int16_t value;
  } cases[] = {
      {"", 0},       {" 7", 7},       {"   7", 7},       {"7 ", 0},         {"\t7", 0},
      {"07", 7},     {"70000", 4464}, {"32768", -32768}, {"65535", -1},     {"-1", -1},
      {"$FFFF", -1}, {"$10000", 0},   {"x", 0},          {"2147483648", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(util::ValOrZero(c.text), c.value) << '"' << c.text << '"';
}

TEST(CountedString, AssignmentCutsAtTheDeclaredMaximum) {
  const std::string long_text(300, 'x');
  EXPECT_EQ(CountedString(long_text).Length(), 255u);
  EXPECT_EQ(util::BasicCountedString<60>(long_text).Length(), 60u);
  CountedString joined(std::string(250, 'a'));
  // 250 + 7 would be 257, so the last two characters are dropped.
  joined += "bcdefgh";
  EXPECT_EQ(joined.Length(), 255u);
  EXPECT_EQ(Bytes(util::UpCaseText(long_text)).size(), 255u);
}

}  // namespace
