#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/pc/pc_palette.h"

namespace platform {

// A picture of palette colours: one index into the palette a pixel, row by row from the top.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;
  std::span<const Rgb> palette;
};

// The picture as the bytes of a PNG file with a colour palette. Nothing when the encoder fails.
std::optional<std::string> EncodePng(const IndexedPicture& picture);

}  // namespace platform
