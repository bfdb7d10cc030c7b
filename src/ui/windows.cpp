#include "ui/windows.h"

#include <array>
#include <new>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"
#include "ui/screen_cells.h"
#include "ui/screen_slots.h"
#include "ui/window_frame.h"
#include "ui/window_growth.h"

namespace ui {
namespace {

constexpr int kGrowthPauseMilliseconds = 20;

// What an open window covered: the cells of its saved rectangle (which takes in the shadow).
struct SavedWindow {
  Rect area{};
  std::vector<platform::Cell> cells;
};

std::array<SavedWindow, kMaxWindows> windowStack;
int windowCount = 0;

}  // namespace

void WindowsInit() {
  for (SavedWindow& window : windowStack) window = SavedWindow{};
  windowCount = 0;
  ResetScreenSlots();
}

std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background) {
  return platform::TextAttributeOf(foreground, background);
}

void OpenWindowAnimated(int x1, int y1, int x2, int y2, std::uint8_t foreground,
                        std::uint8_t background, std::uint8_t frameStyle) {
  const bool shadow = frame::CastsShadow(x1, y2, frameStyle);
  const Rect saved = shadow ? Rect{x1 - 2, y1, x2, y2 + 1} : Rect{x1, y1, x2, y2};
  if (windowCount == kMaxWindows) {
    platform::console::WriteLine("\x07max windows exceeded");
    return;
  }
  SavedWindow record;
  try {
    record = {saved, cells::SaveRect(saved.x1, saved.y1, saved.x2, saved.y2)};
  } catch (const std::bad_alloc&) {
    platform::console::WriteLine("no memory available");
    return;
  }
  windowStack[static_cast<std::size_t>(windowCount)] = std::move(record);
  ++windowCount;

  const std::uint8_t attribute = MakeAttr(foreground, background);
  for (const Rect& step : GrowingFrames({x1, y1, x2, y2})) {
    frame::DrawFrame(step.x1, step.y1, step.x2, step.y2, attribute, frameStyle);
    platform::TheMachine().Sleep(kGrowthPauseMilliseconds);
  }
  frame::DrawFrame(x1, y1, x2, y2, attribute, frameStyle);
  if (shadow) frame::DrawShadow(x1, y1, x2, y2);
}

void CloseWindow() {
  if (windowCount == 0) return;
  SavedWindow& top = windowStack[static_cast<std::size_t>(windowCount - 1)];
  cells::RestoreRect(top.area.x1, top.area.y1, top.area.x2, top.area.y2, top.cells);
  top = SavedWindow{};
  --windowCount;
}

int WindowCount() {
  return windowCount;
}

}  // namespace ui
