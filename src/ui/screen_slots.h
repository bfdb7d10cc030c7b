#pragma once

// Whole-screen save slots, numbered from 1, each holding the cells of one save until it is
// restored; one cursor position, the last save's, for all of them.
namespace ui {

constexpr int kScreenSlots = 10;

// Empties every slot.
void ResetScreenSlots();

void SaveScreen(int slot);
void RestoreScreen(int slot);

}  // namespace ui
