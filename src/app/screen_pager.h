#pragma once

#include <string_view>
#include <vector>

#include "platform/screen_buffer.h"

namespace app {

// Shows the pages one at a time on the screen, with a status line (the page number, the file
// and the keys) below the screen where the terminal has a row there, else over row 25. Keys:
// next page PgDn, Space, Enter, Down, Right; previous PgUp, Backspace, Up, Left; first Home,
// last End; Esc or Q leaves, with the page shown last left on the screen.
void PageThrough(const std::vector<platform::ScreenBuffer>& pages, std::string_view fileName);

}  // namespace app
