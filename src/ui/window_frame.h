#pragma once

#include <cstdint>

#include "platform/pc/surface.h"

// The frames of the windows: the six characters of each frame style, whether a style casts a
// shadow, and the drawing of a frame and of a shadow.
namespace ui::frame {

struct FrameChars {
  std::uint8_t topLeft;
  std::uint8_t topRight;
  std::uint8_t bottomLeft;
  std::uint8_t bottomRight;
  std::uint8_t horizontal;
  std::uint8_t vertical;
};

// Styles 0 to 4 have their own characters, 5 to 9 those of the style five lower; a style of 10
// or more draws the whole frame with its own code.
FrameChars CharsOf(std::uint8_t style);

// True when the style asks for a shadow and the window leaves room for it at the left and
// below: x1 at least 3 and y2 at most 24.
bool CastsShadow(int x1, int y2, std::uint8_t style);

// The frame of (x1, y1)-(x2, y2) with its interior filled with spaces, all in the attribute.
void DrawFrame(const platform::Surface& surface, int x1, int y1, int x2, int y2,
               std::uint8_t attribute, std::uint8_t style);

// Light grey on black over the two columns left of the window and the row below it, shifted
// two columns to the left; the characters stay.
void DrawShadow(const platform::Surface& surface, int x1, int y1, int x2, int y2);

}  // namespace ui::frame
