#include "app/help_screen.h"
#include "app/missing_config_window.h"
#include "app/program_run.h"

// The run and the screens on the installed machine, for the callers that are not handed the
// run's machine yet (start-up); these go once it is.
namespace app {

ProgramRun::ProgramRun() : ProgramRun(platform::TheMachine()) {}

runenv::CommandOutcome ShowHelp(const runenv::ActivityLog& log) {
  return ShowHelp(door::DoorConsole(platform::TheMachine()), log);
}

runenv::CommandOutcome ShowMissingConfigWindow(ui::Windows& windows) {
  return ShowMissingConfigWindow(door::DoorConsole(platform::TheMachine()), windows);
}

}  // namespace app
