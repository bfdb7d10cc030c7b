#pragma once

#include <string_view>

#include "runenv/command_outcome.h"

// CREATE: compiles "Tidewell.txt" into the ANSI and ASCII news screens.
namespace app {

// The option is the command's upper-cased second parameter: "-NOANS" leaves the ANSI screen
// out, "-NOASC" the ASCII one.
runenv::CommandOutcome CompileNews(std::string_view option);

}  // namespace app
