#pragma once

namespace app {

// Writes the help screen, logs its closing line and ends the program with exit code 0.
[[noreturn]] void ShowHelp();

}  // namespace app
