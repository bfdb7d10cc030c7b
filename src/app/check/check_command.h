#pragma once

#include <cstdint>

#include "app/model/config_file.h"
#include "platform/pc/machine.h"
#include "runenv/command_outcome.h"

// CHECK: reads Tidewell.cfg and Tidewell.txt and reports, one line each, everything that will
// not reach callers as the sysop wrote it, then a summary line. The run ends with exit code 0
// when there is nothing to report, 1 when something is, the run-time error number when a file
// cannot be read (the first such file's). The configuration is the one start-up loaded, or
// read here when start-up could not (a configuration CHECK may only read); the log's name is
// checked as the node's. The report goes out on the console of the run's machine.
namespace app {

runenv::CommandOutcome CheckFiles(platform::Machine& machine, const NewsConfig& loaded,
                                  std::uint8_t node);

}  // namespace app
