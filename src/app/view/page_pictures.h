#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/pc/screen_buffer.h"
#include "runenv/command_outcome.h"

namespace app {

// The next page of a screen (see screen_pages.h for what a page holds); nothing after the last.
using NextPage = std::function<std::optional<platform::ScreenBuffer>()>;

// Writes each page as a 640 x 400 PNG picture beside the screen file as soon as it is read,
// NEWS.ANS giving NEWS-1.png, NEWS-2.png and so on (a stream's pictures in the current folder,
// named after it; a name mark goes after the name, NEWS-ascii-1.png), each whole and renamed into
// place, and a line naming each file on standard output as it lands; the run ends there, with a
// report of the glyphs no font had. With the number of pages known ahead, every name is checked
// before the first picture. A build without PNG support says so and ends with exit code 1.
runenv::CommandOutcome WritePagePictures(const NextPage& nextPage, std::string_view screenFileName,
                                         std::optional<std::size_t> knownPages = std::nullopt,
                                         std::string_view nameMark = {});

}  // namespace app
