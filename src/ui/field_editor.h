#pragma once

#include <cstdint>

#include "util/counted_string.h"

// The single-line field editor.
namespace ui {

void EditField(int x, int y, int width, int maxLength, util::CountedString& text,
               std::uint8_t fieldClass, std::uint8_t& mode, bool& insert, std::uint8_t color);

}  // namespace ui
