#pragma once

#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/startup.h"
#include "platform/pc/machine.h"
#include "runenv/command_outcome.h"

namespace testkit {

// One run of the program on the test's machine, as the program's entry makes it.
inline runenv::CommandOutcome RunProgramOn(platform::Machine& machine,
                                           const std::vector<std::string>& parameters) {
  app::ProgramRun run(machine);
  return app::RunProgram(run, parameters);
}

}  // namespace testkit
