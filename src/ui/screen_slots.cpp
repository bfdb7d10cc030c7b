#include "ui/screen_slots.h"

#include <array>
#include <optional>

#include "platform/pc/machine.h"
#include "platform/pc/text_console.h"

namespace ui {
namespace {

using ScreenCells = decltype(platform::ScreenBuffer::cells);

std::array<std::optional<ScreenCells>, kScreenSlots> slots;
// One cursor position for all slots: the one recorded by the last save.
int savedCursorColumn = 1;
int savedCursorRow = 1;

std::optional<ScreenCells>* SlotOf(int slot) {
  if (slot < 1 || slot > kScreenSlots) return nullptr;
  return &slots[static_cast<std::size_t>(slot - 1)];
}

}  // namespace

void ResetScreenSlots() {
  for (auto& slot : slots) slot.reset();
  savedCursorColumn = 1;
  savedCursorRow = 1;
}

void SaveScreen(int slot) {
  std::optional<ScreenCells>* saved = SlotOf(slot);
  if (saved == nullptr) return;
  savedCursorColumn = platform::console::WhereX();
  savedCursorRow = platform::console::WhereY();
  *saved = platform::TheMachine().Screen().cells;
}

void RestoreScreen(int slot) {
  std::optional<ScreenCells>* saved = SlotOf(slot);
  if (saved == nullptr || !saved->has_value()) return;
  platform::TheMachine().Screen().cells = **saved;
  saved->reset();
  platform::console::GotoXY(savedCursorColumn, savedCursorRow);
}

}  // namespace ui
