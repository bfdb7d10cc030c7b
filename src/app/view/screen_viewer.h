#pragma once

#include <string>
#include <vector>

#include "app/model/config_file.h"
#include "platform/pc/machine.h"
#include "runenv/command_outcome.h"

// VIEW: a screen file as a caller's terminal shows it.
namespace app {

// The words after VIEW: a file name (as typed), or "-ASC" for the configuration's ASCII screen
// (else its ANSI screen), "-PNG" for pictures and "-HTML" for a web page; the options in any
// case. On a terminal the pages are paged through; without one every page is written as text;
// with -PNG each page becomes a picture beside the file, with -HTML all pages one web page beside
// it (either or both, instead of showing them). The configuration that start-up loaded, or one
// VIEW may only read. The pages are shown on, and the keys read from, the run's machine. The run
// ends there.
runenv::CommandOutcome ViewScreen(platform::Machine& machine, const std::vector<std::string>& words,
                                  const NewsConfig& loaded);

}  // namespace app
