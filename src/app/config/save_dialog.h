#pragma once

#include "app/config/config_pages.h"

namespace app {

// Asks whether to save, saves or not, shows the closing line and ends the program (code 0).
[[noreturn]] void SaveDialog(ConfigScreens& screens);

// The window with the program's credits; it stays until a key is waiting, which it leaves for
// the menu to read. The menu's key stays as it was.
platform::PcKey ProgramInfoBox(ConfigScreens& screens, platform::PcKey key);

}  // namespace app
