#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/screen_buffer.h"
#include "platform/pc/surface.h"
#include "ui/window_growth.h"

// Framed, optionally shadowed windows drawn straight into the screen over saved contents, at
// most ten open at once and closed in reverse order.
namespace ui {

constexpr int kMaxWindows = 10;

// background x 16 + foreground, kept to 8 bits.
std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background);

// The run's open windows, each with the cells it covers.
class Windows {
 public:
  // The windows draw on the machine's surface and pause on its clock while they grow.
  explicit Windows(platform::Machine& machine) : machine_(machine), surface_(machine) {}

  void OpenWindowAnimated(int x1, int y1, int x2, int y2, std::uint8_t foreground,
                          std::uint8_t background, std::uint8_t frameStyle);
  void CloseWindow();
  int WindowCount() const { return count_; }

 private:
  // What an open window covered: the cells of its saved rectangle (which takes in the shadow).
  struct SavedWindow {
    Rect area{};
    std::vector<platform::Cell> cells;
  };
  platform::Machine& machine_;
  platform::Surface surface_;
  std::array<SavedWindow, kMaxWindows> stack_;
  int count_ = 0;
};

}  // namespace ui
