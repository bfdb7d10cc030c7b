#pragma once

#include <string_view>
#include <vector>

#include "platform/screen_buffer.h"

namespace app {

// Writes each page as a 640 x 400 PNG picture beside the screen file, NEWS.ANS giving
// NEWS-1.png, NEWS-2.png and so on, and a line naming each file on standard output; then ends
// the program. A build without PNG support says so and ends with exit code 1.
[[noreturn]] void WritePagePictures(const std::vector<platform::ScreenBuffer>& pages,
                                    std::string_view screenFileName);

}  // namespace app
