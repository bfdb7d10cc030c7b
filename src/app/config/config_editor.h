#pragma once

// CONFIG: the full-screen configuration editor. It always ends the program itself.
namespace app {

[[noreturn]] void ConfigEditor();

}  // namespace app
