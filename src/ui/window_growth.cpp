#include "ui/window_growth.h"

namespace ui {
namespace {

// The first frame is four cells each way around the centre, or the window's own extent
// where it is smaller than that.
constexpr int kSmallExtent = 3;

}  // namespace

std::vector<Rect> GrowingFrames(const Rect& window) {
  const int width = window.x2 - window.x1 + 1;
  const int height = window.y2 - window.y1 + 1;
  // Wide-and-flat windows grow one column per step, tall ones two, so they fill at a like pace.
  const int columnStep = 2 * height > width ? 2 : 1;

  Rect frame{};
  if (window.x2 - window.x1 < kSmallExtent) {
    frame.x1 = window.x1;
    frame.x2 = window.x2;
  } else {
    frame.x2 = window.x1 + (window.x2 - window.x1) / 2 + 2;
    frame.x1 = frame.x2 - 3;
  }
  if (window.y2 - window.y1 < kSmallExtent) {
    frame.y1 = window.y1;
    frame.y2 = window.y2;
  } else {
    frame.y2 = window.y1 + (window.y2 - window.y1) / 2 + 2;
    frame.y1 = frame.y2 - 3;
  }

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
