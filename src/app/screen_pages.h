#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_buffer.h"

// A screen file cut into the pages a caller sees, one after another.
namespace app {

// The ASCII news screen's pages are 20 lines long.
inline constexpr int kAsciiPageLines = 20;

// Each clear-screen starts a page. A file without one is paged by linesPerPage lines, each page
// drawn on a screen of its own. There is always at least one page.
std::vector<platform::ScreenBuffer> ScreenPages(std::string_view bytes, int linesPerPage);

// A page as 25 lines of UTF-8 text, each ended by "\n", trailing blanks removed.
std::string PageText(const platform::ScreenBuffer& page);

}  // namespace app
