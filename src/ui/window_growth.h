#pragma once

#include <vector>

// The frames a window is drawn in while it grows from its centre to full size.
namespace ui {

struct Rect {
  int x1;
  int y1;
  int x2;
  int y2;
  bool operator==(const Rect&) const = default;
};

// The growing frames, first to last, each followed by a 20 millisecond pause; the window's own
// full frame comes after them and is not in the list. Never empty.
std::vector<Rect> GrowingFrames(const Rect& window);

}  // namespace ui
