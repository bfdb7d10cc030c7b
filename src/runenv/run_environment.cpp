#include "runenv/run_environment.h"

#include "platform/files/current_directory.h"
#include "platform/pc/machine.h"
#include "runenv/door_log.h"

namespace runenv {
namespace {
std::string startDir;
}

void DoorInitialise() {
  startDir = platform::CurrentDirectory();
  SetNodeNumber(1);
}

void DoorExitHandler() {
  // The sound generator is the terminal's bell, which stops by itself: nothing to switch off.
  // The directory only matters to this process, so a start directory that has gone meanwhile
  // leaves the exit code as it was.
  if (!startDir.empty()) (void)platform::ChangeDirectory(startDir);
}

void DoorDelay(std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  platform::TheMachine().Sleep(milliseconds);
}

const std::string& StartDir() {
  return startDir;
}

}  // namespace runenv
