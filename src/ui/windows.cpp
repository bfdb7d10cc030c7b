/*
 * Opens windows by saving the cells they will cover on a fixed stack, then drawing frames of
 * growing size, and closes the newest by putting its cells back. Saving has to come before any
 * drawing, or the window itself would be saved. Since each record holds what lay beneath at that
 * moment, closing in reverse order rebuilds the screen.
 */
#include "ui/windows.h"

#include <new>

#include "platform/pc/pc_colors.h"
#include "ui/window_frame.h"

namespace ui {
namespace {

constexpr int kGrowthPauseMilliseconds = 20;

}  // namespace

std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background) {
  return platform::TextAttributeOf(foreground, background);
}

void Windows::OpenWindowAnimated(int x1, int y1, int x2, int y2, std::uint8_t foreground,
                                 std::uint8_t background, std::uint8_t frameStyle) {
  const bool shadow = frame::CastsShadow(x1, y2, frameStyle);
  // With a shadow, a window of (10, 5)-(30, 12) saves (8, 5)-(30, 13), so closing removes the
  // shadow too.
  const Rect saved = shadow ? Rect{x1 - 2, y1, x2, y2 + 1} : Rect{x1, y1, x2, y2};
  if (count_ == kMaxWindows) {
    surface_.WriteLine("\x07max windows exceeded");
    return;
  }
  SavedWindow record;
  try {
    record = {saved, surface_.SaveRect(saved.x1, saved.y1, saved.x2, saved.y2)};
  } catch (const std::bad_alloc&) {
    surface_.WriteLine("no memory available");
    return;
  }
  // The record is pushed only once the save has succeeded, so running out of memory leaves the
  // stack and the screen's windows as they were.
  stack_[static_cast<std::size_t>(count_)] = std::move(record);
  ++count_;

  const std::uint8_t attribute = MakeAttr(foreground, background);
  for (const Rect& step : GrowingFrames({x1, y1, x2, y2})) {
    frame::DrawFrame(surface_, step.x1, step.y1, step.x2, step.y2, attribute, frameStyle);
    machine_.Sleep(kGrowthPauseMilliseconds);
  }
  frame::DrawFrame(surface_, x1, y1, x2, y2, attribute, frameStyle);
  if (shadow) frame::DrawShadow(surface_, x1, y1, x2, y2);
}

void Windows::CloseWindow() {
  if (count_ == 0) return;
  SavedWindow& top = stack_[static_cast<std::size_t>(count_ - 1)];
  surface_.RestoreRect(top.area.x1, top.area.y1, top.area.x2, top.area.y2, top.cells);
  top = SavedWindow{};
  --count_;
}

}  // namespace ui
