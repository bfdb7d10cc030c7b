#pragma once

#include "app/config/config_pages.h"
#include "runenv/command_outcome.h"

namespace app {

// Asks whether to save, saves or not and shows the closing line: the end of CONFIG. A save that
// found the file changed on disk meanwhile puts the edits beside it and says so.
runenv::CommandOutcome SaveDialog(ConfigScreens& screens);

// The window with the program's credits; it stays until a key is waiting, which it leaves for
// the menu to read. The menu's key stays as it was.
platform::PcKey ProgramInfoBox(ConfigScreens& screens, platform::PcKey key);

}  // namespace app
