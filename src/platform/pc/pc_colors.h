#pragma once

#include <cstdint>

// The sixteen PC text colours. A text attribute holds a foreground colour in bits 0-3, a
// background colour (0 to 7) in bits 4-6 and blink in bit 7.
namespace platform {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kBlue = 1;
inline constexpr std::uint8_t kGreen = 2;
inline constexpr std::uint8_t kCyan = 3;
inline constexpr std::uint8_t kRed = 4;
inline constexpr std::uint8_t kMagenta = 5;
inline constexpr std::uint8_t kBrown = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kLightBlue = 9;
inline constexpr std::uint8_t kLightGreen = 10;
inline constexpr std::uint8_t kLightCyan = 11;
inline constexpr std::uint8_t kLightRed = 12;
inline constexpr std::uint8_t kLightMagenta = 13;
inline constexpr std::uint8_t kYellow = 14;
inline constexpr std::uint8_t kWhite = 15;

// The parts of a text attribute.
inline constexpr std::uint8_t kForegroundBits = 0x0F;
inline constexpr std::uint8_t kBrightBit = 0x08;  // colours 8-15 are 0-7 made bright
inline constexpr std::uint8_t kBackgroundBits = 0x70;
inline constexpr int kBackgroundShift = 4;
inline constexpr std::uint8_t kBlinkBit = 0x80;

// The attribute of a foreground on a background, as the PC adds them: background * 16 + foreground.
inline constexpr std::uint8_t TextAttributeOf(int foreground, int background) {
  return static_cast<std::uint8_t>((background << kBackgroundShift) + foreground);
}

// The ANSI colour number (0-7) of a PC colour: PC and ANSI number red and blue the other way
// round, so the same map also gives the PC colour of an ANSI one.
inline constexpr int AnsiColor(int pcColor) {
  // Bits 0 (blue, red) and 2 (red, blue) change places; green stays.
  return ((pcColor & 1) << 2) | (pcColor & 2) | ((pcColor >> 2) & 1);
}

}  // namespace platform
