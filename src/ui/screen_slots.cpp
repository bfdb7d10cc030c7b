/*
 * Copies the whole screen with its cursor position into a numbered slot and back, ignoring slot
 * numbers out of range.
 */
#include "ui/screen_slots.h"

namespace ui {

std::optional<ScreenSlots::ScreenCells>* ScreenSlots::SlotOf(int slot) {
  if (slot < 1 || slot > kScreenSlots) return nullptr;
  return &slots_[static_cast<std::size_t>(slot - 1)];
}

void ScreenSlots::SaveScreen(int slot) {
  std::optional<ScreenCells>* saved = SlotOf(slot);
  if (saved == nullptr) return;
  savedCursorColumn_ = surface_.WhereX();
  savedCursorRow_ = surface_.WhereY();
  *saved = surface_.Screen().cells;
}

void ScreenSlots::RestoreScreen(int slot) {
  std::optional<ScreenCells>* saved = SlotOf(slot);
  if (saved == nullptr || !saved->has_value()) return;
  surface_.Screen().cells = **saved;
  // An emptied slot makes a second restore without a new save do nothing, so it can't bring back
  // an old screen.
  saved->reset();
  surface_.GotoXY(savedCursorColumn_, savedCursorRow_);
}

}  // namespace ui
