#include "ui/screen_slots.h"

#include "platform/pc/machine.h"
#include "platform/pc/text_console.h"

namespace ui {

std::optional<ScreenSlots::ScreenCells>* ScreenSlots::SlotOf(int slot) {
  if (slot < 1 || slot > kScreenSlots) return nullptr;
  return &slots_[static_cast<std::size_t>(slot - 1)];
}

void ScreenSlots::SaveScreen(int slot) {
  std::optional<ScreenCells>* saved = SlotOf(slot);
  if (saved == nullptr) return;
  savedCursorColumn_ = platform::console::WhereX();
  savedCursorRow_ = platform::console::WhereY();
  *saved = platform::TheMachine().Screen().cells;
}

void ScreenSlots::RestoreScreen(int slot) {
  std::optional<ScreenCells>* saved = SlotOf(slot);
  if (saved == nullptr || !saved->has_value()) return;
  platform::TheMachine().Screen().cells = **saved;
  saved->reset();
  platform::console::GotoXY(savedCursorColumn_, savedCursorRow_);
}

}  // namespace ui
