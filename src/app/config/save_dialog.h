#pragma once

namespace app {

// Asks whether to save, saves or not, shows the closing line and ends the program (code 0).
[[noreturn]] void SaveDialog();

// The window with the program's credits; it stays until a key is waiting, which it leaves for
// the menu to read.
void ProgramInfoBox();

}  // namespace app
