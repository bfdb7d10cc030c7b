/*
 * Starts the console in the constructor's body, after the run's members are built.
 */
#include "app/program_run.h"

namespace app {

ProgramRun::ProgramRun(platform::Machine& machine) : ui(machine) {
  ui.surface.StartConsole();
}

}  // namespace app
