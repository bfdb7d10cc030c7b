#include "ui/window_growth.h"

namespace ui {
namespace {

// The first frame is four cells each way around the centre, or the window's own extent
// where it is smaller than that.
constexpr int kSmallExtent = 3;

// The first frame's span along one axis of the window's span [low, high].
void StartingSpan(int low, int high, int& first, int& last) {
  if (high - low < kSmallExtent) {
    first = low;
    last = high;
  } else {
    last = low + (high - low) / 2 + 2;
    first = last - 3;
  }
}

}  // namespace

std::vector<Rect> GrowingFrames(const Rect& window) {
  const int width = window.x2 - window.x1 + 1;
  const int height = window.y2 - window.y1 + 1;
  // Wide-and-flat windows grow one column per step, tall ones two, so they fill at a like pace.
  const int columnStep = 2 * height > width ? 2 : 1;

  Rect frame{};
  StartingSpan(window.x1, window.x2, frame.x1, frame.x2);
  StartingSpan(window.y1, window.y2, frame.y1, frame.y2);

  std::vector<Rect> frames;
  do {
    frames.push_back(frame);
    frame.x1 = frame.x1 - columnStep >= window.x1 ? frame.x1 - columnStep : window.x1;
    if (frame.y1 > window.y1) --frame.y1;
    frame.x2 = frame.x2 + columnStep <= window.x2 ? frame.x2 + columnStep : window.x2;
    if (frame.y2 + 1 <= window.y2) ++frame.y2;
  } while (frame != window);
  return frames;
}

}  // namespace ui
