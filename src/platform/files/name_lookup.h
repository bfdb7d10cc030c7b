#pragma once

#include <string>
#include <string_view>

namespace platform {

// An entry of the current directory whose name matches without regard to case (an exact
// match first, else the first such name in byte order), or the name itself when there is none.
std::string FindNameIgnoringCase(std::string_view name);

}  // namespace platform
