#pragma once

#include "runenv/command_outcome.h"
#include "util/counted_string.h"

// CREATE: compiles "Tidewell.txt" into the ANSI and ASCII news screens.
namespace app {

// The option is the upper-cased second command-line word: "-NOANS" leaves out the ANSI screen,
// "-NOASC" the ASCII one; any other word changes nothing.
runenv::CommandOutcome CompileNews(const util::CountedString& option);

}  // namespace app
