#pragma once

// The whole-screen save slots' start-up, for the window manager's start-up.
namespace ui {

// Empties every slot.
void ResetScreenSlots();

}  // namespace ui
