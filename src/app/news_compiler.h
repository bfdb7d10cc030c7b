#pragma once

#include "app/config_file.h"
#include "runenv/door_log.h"

// CREATE: compiles "Tidewell.txt" into the ANSI and ASCII news screens.
namespace app {

void CompileNews(NewsConfig& config, const runenv::ActivityLog& log);

}  // namespace app
