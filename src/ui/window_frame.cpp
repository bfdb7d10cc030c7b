/*
 * Draws window frames and shadows from a style number, which picks the characters and decides
 * whether a shadow is wanted. DrawFrame writes the border and clears the inside, while DrawShadow
 * changes attributes only, so the text beneath stays readable. The caller asks CastsShadow first,
 * because DrawShadow does not check for room itself.
 */
#include "ui/window_frame.h"

#include <array>

#include "platform/pc/screen_buffer.h"

namespace ui::frame {
namespace {

// Each row lists its codes in the field order of FrameChars, so the two must change together.
constexpr std::array<FrameChars, 5> kStyles{{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
}};
constexpr std::uint8_t kFirstShadowStyle = 5;
constexpr std::uint8_t kFirstSingleCharStyle = 10;
constexpr std::uint8_t kShadowAttribute = 0x07;

void PutChar(const platform::Surface& surface, int column, int row, std::uint8_t character,
             std::uint8_t attribute) {
  if (platform::Cell* cell = surface.CellAt(column, row)) *cell = {character, attribute};
}

void DrawEdgeRow(const platform::Surface& surface, int x1, int x2, int row, std::uint8_t left,
                 std::uint8_t horizontal, std::uint8_t right, std::uint8_t attribute) {
  PutChar(surface, x1, row, left, attribute);
  for (int column = x1 + 1; column <= x2 - 1; ++column) {
    PutChar(surface, column, row, horizontal, attribute);
  }
  PutChar(surface, x2, row, right, attribute);
}

}  // namespace

FrameChars CharsOf(std::uint8_t style) {
  if (style >= kFirstSingleCharStyle) return {style, style, style, style, style, style};
  // Style 7 takes row 2 of the table, as 7 % 5 is 2; the styles from 10 up have already returned.
  return kStyles[style % kFirstShadowStyle];
}

bool CastsShadow(int x1, int y2, std::uint8_t style) {
  // The shadow reaches column x1 - 2 and row y2 + 1, so x1 = 3 and y2 = 24 just fit.
  return style >= kFirstShadowStyle && style < kFirstSingleCharStyle && x1 >= 3 &&
         y2 <= platform::kScreenRows - 1;
}

void DrawFrame(const platform::Surface& surface, int x1, int y1, int x2, int y2,
               std::uint8_t attribute, std::uint8_t style) {
  const FrameChars chars = CharsOf(style);
  DrawEdgeRow(surface, x1, x2, y1, chars.topLeft, chars.horizontal, chars.topRight, attribute);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    PutChar(surface, x1, row, chars.vertical, attribute);
    PutChar(surface, x2, row, chars.vertical, attribute);
  }
  DrawEdgeRow(surface, x1, x2, y2, chars.bottomLeft, chars.horizontal, chars.bottomRight,
              attribute);
  // Clearing the inside also wipes the border of a smaller frame drawn there before, as happens
  // while a window grows.
  surface.FillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, attribute);
}

void DrawShadow(const platform::Surface& surface, int x1, int y1, int x2, int y2) {
  for (int row = y1 + 1; row <= y2 + 1; ++row) {
    surface.SetAttribute(x1 - 2, row, kShadowAttribute);
    surface.SetAttribute(x1 - 1, row, kShadowAttribute);
  }
  // For columns 10 to 20 this covers 8 to 18, and the loop above covers columns 8 and 9.
  for (int column = x1 - 2; column <= x2 - 2; ++column) {
    surface.SetAttribute(column, y2 + 1, kShadowAttribute);
  }
}

}  // namespace ui::frame
