#pragma once

#include <cstdint>

#include "app/model/config_file.h"
#include "runenv/command_outcome.h"

// CHECK: reads Tidewell.cfg and Tidewell.txt and reports, one line each, everything that will
// not reach callers as the sysop wrote it, then a summary line. The run ends with exit code 0
// when there is nothing to report, 1 when something is, the run-time error number when a file
// cannot be read (the first such file's). The configuration is read into `config`; the log's
// name is checked as the node's.
namespace app {

runenv::CommandOutcome CheckFiles(NewsConfig& config, std::uint8_t node);

}  // namespace app
