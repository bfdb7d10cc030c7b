#pragma once

// A PNG file decoded to RGB pixels, for the tests of VIEW's pictures and web page.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace testkit {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& color);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
  // The same colour as one number, 0xRRGGBB.
  std::uint32_t Packed(int x, int y) const {
    const Rgb color = At(x, y);
    return std::uint32_t{color.red} << 16 | std::uint32_t{color.green} << 8 | color.blue;
  }
};

// An empty picture, and a test failure, for bytes that are not a whole PNG.
Picture DecodePng(const std::string& bytes);

}  // namespace testkit
