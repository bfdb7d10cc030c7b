#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_buffer.h"

namespace app {

// A page as the caller's terminal showed it: its cells, and whether iCE colours were on.
struct ShownPage {
  const platform::ScreenBuffer* cells;
  bool iceColors = false;
};

// The web page beside the screen file, named after it: NEWS.ANS and NEWS.ASC give NEWS.html.
std::string WebPageFileName(std::string_view screenFileName);

// Writes the pages as one web page (web_page.h) beside the screen file, whole and renamed into
// place as the pictures are, and a line naming it on standard output. The title is the board's
// name, else the screen file's name.
void WriteWebPage(const std::vector<ShownPage>& pages, std::string_view screenFileName);

}  // namespace app
