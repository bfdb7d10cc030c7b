#pragma once

// CHECK: reads Tidewell.cfg and Tidewell.txt and reports, one line each, everything that will
// not reach callers as the sysop wrote it, then a summary line. The run ends with exit code 0
// when there is nothing to report, 1 when something is, the run-time error number when a file
// cannot be read (the first such file's).
#include "runenv/command_outcome.h"

namespace app {

runenv::CommandOutcome CheckFiles();

}  // namespace app
