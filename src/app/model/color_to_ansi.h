#pragma once

#include <string_view>

namespace app {

// The ANSI colour sequence for a colour text "1" to "15", compared exactly; nothing for any
// other text (a leading zero or blank, "0", "16", a word), so that the page's default colour
// stays.
std::string_view ColorToAnsi(std::string_view colorText);

}  // namespace app
