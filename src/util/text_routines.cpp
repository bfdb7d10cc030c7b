/*
 * Formats, pads, trims, cuts, capitalizes and parses short texts. Most routines first copy their
 * input into a CountedString, so bytes past the 255th are dropped before any other work and the
 * views taken afterwards point into that local copy. Results are returned as new counted texts,
 * which keeps them valid once the copy is gone. The two number readers share ParseNumber and
 * differ in how they treat blanks and in the width of their result.
 */
#include "util/text_routines.h"

#include <array>
#include <optional>

namespace util {
namespace {

constexpr std::uint8_t kLongestFill = 80;

// The accented lower-case letters of code page 437 that have an upper-case form in it.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 8> kAccentedUpperCase{{
    {0x81, 0x9A},
    {0x82, 0x90},
    {0x84, 0x8E},
    {0x86, 0x8F},
    {0x87, 0x80},
    {0x91, 0x92},
    {0x94, 0x99},
    {0xA4, 0xA5},
}};

int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The number syntax shared by TextToInt and ValOrZero: leading spaces, one optional sign, then
// "$" and hexadecimal digits (all 32 bits, two's complement) or decimal digits (signed 32-bit).
std::optional<std::int32_t> ParseNumber(std::string_view text) {
  // Any byte left over after the digits makes the whole text invalid, trailing spaces included.
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos < text.size() && text[pos] == '$') {
    ++pos;
    if (pos == text.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
      const int digit = HexDigitValue(text[pos]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint64_t>(digit);
      // Checked after each digit, so the 64-bit value cannot overflow however many digits follow;
      // leading zeros do no harm.
      if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    // Unsigned negation wraps, so "-$1" becomes FFFFFFFF, which reads as -1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  // Nothing but spaces or a sign is no number.
  if (pos == text.size()) return std::nullopt;
  // The negative range reaches one further, so "-2147483648" is accepted and "2147483648" is not.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    const char ch = text[pos];
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

CountedString IntToText(std::int32_t value) {
  // Ten places are enough for 2147483647; digits are filled in from the end because the lowest
  // comes out first.
  std::array<char, 10> digits{};
  std::size_t first = digits.size();
  while (value > 0) {
    digits[--first] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  // The loop writes no digit for 0.
  if (first == digits.size()) return CountedString("0");
  return CountedString(std::string_view(digits.data() + first, digits.size() - first));
}

CountedString FillText(std::uint8_t count, char ch) {
  const std::size_t copies = count > kLongestFill ? 1 : count;
  CountedString result;
  for (std::size_t i = 0; i < copies; ++i) result += ch;
  return result;
}

CountedString PadLeft(std::string_view text, std::uint8_t width, char ch) {
  const CountedString original(text);
  // A text that already fills the width comes back whole, not cut: "123" padded to 2 stays "123".
  if (original.Length() >= width) return original;
  CountedString result;
  for (std::size_t i = original.Length(); i < width; ++i) result += ch;
  result += original.View();
  return result;
}

bool IsBlank(char ch) {
  // The unsigned code is needed because char may be signed, and 255 would then compare as -1.
  const auto code = static_cast<std::uint8_t>(ch);
  return code == 0 || code == 9 || code == 32 || code == 255;
}

// Leading blanks count towards the 255 bytes kept: 250 spaces before ten letters leave only five
// letters.
CountedString TrimLeft(std::string_view text) {
  const CountedString kept(text);
  std::string_view view = kept.View();
  while (!view.empty() && IsBlank(view.front())) view.remove_prefix(1);
  return CountedString(view);
}

CountedString TrimRight(std::string_view text) {
  const CountedString kept(text);
  std::string_view view = kept.View();
  while (!view.empty() && IsBlank(view.back())) view.remove_suffix(1);
  return CountedString(view);
}

CountedString Trim(std::string_view text) {
  return TrimLeft(TrimRight(text).View());
}

char AsciiUpper(char ch) {
  return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
}

char UpCaseChar(char ch) {
  const auto code = static_cast<std::uint8_t>(ch);
  // Accented letters are looked up first, so 82h gives 90h; codes not in the table get the ASCII
  // rule.
  for (const auto& [lower, upper] : kAccentedUpperCase) {
    if (code == lower) return static_cast<char>(upper);
  }
  return AsciiUpper(ch);
}

CountedString UpCaseText(std::string_view text) {
  const CountedString kept(text);
  CountedString result;
  for (const char ch : kept.View()) result += UpCaseChar(ch);
  return result;
}

// Unlike UpCaseText, leaves accented letters as they are.
CountedString UpperText(std::string_view text) {
  const CountedString kept(text);
  CountedString result;
  for (const char ch : kept.View()) result += AsciiUpper(ch);
  return result;
}

CountedString LeftText(std::uint8_t count, std::string_view text) {
  const CountedString kept(text);
  return CountedString(kept.View().substr(0, count));
}

CountedString RightText(std::uint8_t count, std::string_view text) {
  const CountedString kept(text);
  const std::string_view view = kept.View();
  // Also keeps the subtraction below from wrapping when the text is shorter than the count.
  if (view.size() <= count) return kept;
  return CountedString(view.substr(view.size() - count));
}

std::int32_t TextToInt(std::string_view text) {
  return ParseNumber(Trim(text).View()).value_or(0);
}

// Does not trim, so "12 " gives 0 here but 12 in TextToInt. Larger values keep their low 16 bits:
// 40000 becomes -25536.
std::int16_t ValOrZero(std::string_view text) {
  const CountedString kept(text);
  if (kept.Empty()) return 0;
  const std::int32_t value = ParseNumber(kept.View()).value_or(0);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace util
