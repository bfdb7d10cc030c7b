#pragma once

#include <string_view>
#include <vector>

#include "caller_terminal/page_source.h"
#include "platform/pc/machine.h"
#include "platform/pc/screen_buffer.h"

namespace app {

// Shows the pages one at a time on the screen, with a status line (the page number, the file
// and the keys) below the screen where the terminal has a row there, else over row 25. Keys:
// next page PgDn, Space, Enter, Down, Right; previous PgUp, Backspace, Up, Left; first Home,
// last End; Esc, Q or Ctrl-C leaves, with the page shown last left on the screen. The pages are
// read as they are wanted: the status line says "Page 3 of 9+" until the last is known; End
// reads on to it and any key stops that (Esc, Q and Ctrl-C leave at once).
void PageThrough(platform::Machine& machine, caller::PageSource& pages, std::string_view fileName);
void PageThrough(platform::Machine& machine, const std::vector<platform::ScreenBuffer>& pages,
                 std::string_view fileName);

}  // namespace app
