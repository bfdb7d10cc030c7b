#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runenv/command_outcome.h"

// The requests that the program answers with plain text on standard output before it touches
// the terminal or any file: "--version", and "--help" or "-h" for the usage.
namespace app {

// The usage in the manner of the GNU tools: every command and option, the environment, the
// exit codes and where the manual is.
std::string UsageText();

// Writes the answer to the first command-line word when it is one of these requests (taken
// exactly as typed, and only as the first word); nothing for any other word. A failed write is
// a disk write error.
std::optional<runenv::CommandOutcome> AnswerPlainRequest(std::string_view firstWord);

}  // namespace app
