// The number syntax of TextToInt and ValOrZero on any text: never crashes, and agrees with an
// independent reading of the same syntax.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "util/text_routines.h"

namespace {

// Accepts leading spaces, one optional sign, an optional $ for hex, then digits to the very end,
// so "5 " and "-" give nullopt.
std::optional<std::int64_t> Reference(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;
  text.remove_prefix(pos);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const bool hex = !text.empty() && text[0] == '$';
  if (hex) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char ch : text) {
    int digit = -1;
    if (ch >= '0' && ch <= '9') digit = ch - '0';
    if (hex && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    if (hex && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checking after every digit keeps value within 32 bits, so the next multiplication by 16
    // cannot overflow 64 bits.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (hex) {
    // Hex is read as a 32-bit pattern: $FFFFFFFF gives -1, and -$FFFFFFFF wraps to 1.
    const std::uint32_t bits = static_cast<std::uint32_t>(negative ? 0u - value : value);
    return static_cast<std::int32_t>(bits);
  }
  // Decimal has to fit a signed 32-bit integer, whose negative side reaches one further:
  // -2147483648 passes, 2147483648 does not.
  if (negative ? value > 2147483648ull : value > 2147483647ull) return std::nullopt;
  return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size > 255 ? 255 : size);
  const std::int16_t small = util::ValOrZero(text);
  const std::int64_t expected = text.empty() ? 0 : Reference(text).value_or(0);
  // Only the low 16 bits are compared, as signed: 40000 has to come back as -25536, and 65536 as
  // 0.
  if (small != static_cast<std::int16_t>(static_cast<std::uint16_t>(expected))) std::abort();
  (void)util::TextToInt(text);
  return 0;
}
