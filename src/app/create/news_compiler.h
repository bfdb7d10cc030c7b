#pragma once

#include <string_view>

#include "app/model/config_file.h"
#include "app/model/file_roles.h"
#include "console/door_console.h"
#include "runenv/command_outcome.h"
#include "runenv/door_log.h"

// CREATE: compiles "Tidewell.txt" into the ANSI and ASCII news screens.
namespace app {

// The run's door console shows the title, the settings and the progress. The option is the
// command's upper-cased second parameter: "-NOANS" leaves the ANSI screen out, "-NOASC" the ASCII
// one. The run's configuration gives the colours and the settings shown, `screenFiles` the screens'
// names on the file system, and its activity log takes the settings and the result.
runenv::CommandOutcome CompileNews(const door::DoorConsole& door, std::string_view option,
                                   const NewsConfig& config, const ScreenFiles& screenFiles,
                                   const runenv::ActivityLog& log);

}  // namespace app
