#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/screen_buffer.h"

namespace app {

// The next page of a screen (see screen_pages.h for what a page holds); nothing after the last.
using NextPage = std::function<std::optional<platform::ScreenBuffer>()>;

// Writes each page as a 640 x 400 PNG picture beside the screen file as soon as it is read,
// NEWS.ANS giving NEWS-1.png, NEWS-2.png and so on, and a line naming each file on standard
// output; then ends the program. A build without PNG support says so and ends with exit code 1.
[[noreturn]] void WritePagePictures(const NextPage& nextPage, std::string_view screenFileName);

}  // namespace app
