#pragma once

#include <cstdint>
#include <string_view>

#include "util/counted_string.h"

// Small pure routines on counted texts and numbers. None of them fails: every input yields a
// text or a number, and an invalid number reads as 0.
namespace util {

CountedString IntToText(std::int32_t value);
CountedString FillText(std::uint8_t count, char ch);
CountedString PadLeft(std::string_view text, std::uint8_t width, char ch);
bool IsBlank(char ch);
CountedString TrimLeft(std::string_view text);
CountedString TrimRight(std::string_view text);
CountedString Trim(std::string_view text);
// Only 'a' to 'z' become capitals; every other code stays.
char AsciiUpper(char ch);
char UpCaseChar(char ch);
CountedString UpCaseText(std::string_view text);
CountedString UpperText(std::string_view text);
CountedString LeftText(std::uint8_t count, std::string_view text);
CountedString RightText(std::uint8_t count, std::string_view text);
std::int32_t TextToInt(std::string_view text);
std::int16_t ValOrZero(std::string_view text);

}  // namespace util
