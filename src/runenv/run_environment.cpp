#include "runenv/run_environment.h"

#include "platform/files/current_directory.h"
#include "platform/pc/machine.h"

namespace runenv {

RunEnvironment::RunEnvironment(platform::Machine& machine)
    : log(machine), startDir_(platform::CurrentDirectory()) {}

void RunEnvironment::DoorExitHandler() const {
  // The sound generator is the terminal's bell, which stops by itself: nothing to switch off.
  // The directory only matters to this process, so a start directory that has gone meanwhile
  // leaves the exit code as it was.
  if (!startDir_.empty()) (void)platform::ChangeDirectory(startDir_);
}

void DoorDelay(platform::Machine& machine, std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  machine.Sleep(milliseconds);
}

}  // namespace runenv
