#pragma once

#include <array>
#include <optional>

#include "platform/pc/screen_buffer.h"
#include "platform/pc/surface.h"

// Whole-screen save slots, numbered from 1, each holding the cells of one save until it is
// restored; one cursor position, the last save's, for all of them.
namespace ui {

constexpr int kScreenSlots = 10;

class ScreenSlots {
 public:
  explicit ScreenSlots(const platform::Surface& surface) : surface_(surface) {}

  void SaveScreen(int slot);
  void RestoreScreen(int slot);

 private:
  using ScreenCells = decltype(platform::ScreenBuffer::cells);
  std::optional<ScreenCells>* SlotOf(int slot);

  platform::Surface surface_;
  std::array<std::optional<ScreenCells>, kScreenSlots> slots_;
  int savedCursorColumn_ = 1;
  int savedCursorRow_ = 1;
};

}  // namespace ui
