#pragma once

#include <string_view>
#include <vector>

#include "platform/pc/screen_buffer.h"

namespace testkit {

// All the pages of a screen file's bytes (at least one), as the program's page splitter finds
// them one after another: linesPerPage 0 for any screen, 20 for the ASCII news screen.
std::vector<platform::ScreenBuffer> ScreenPages(std::string_view bytes, int linesPerPage);

}  // namespace testkit
