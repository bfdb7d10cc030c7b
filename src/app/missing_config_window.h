#pragma once

#include "ui/windows.h"

namespace app {

// The window that tells the sysop there is no configuration file; it waits for a key without
// reading it and ends the program with exit code 0.
[[noreturn]] void ShowMissingConfigWindow(ui::Windows& windows);

}  // namespace app
