#include "runenv/run_environment.h"

#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "runenv/door_log.h"

namespace runenv {
namespace {
std::string startDir;
}

void EndProgram(int exitCode, std::string report) {
  throw ProgramEnd{exitCode, std::move(report)};
}

void DoorInitialise() {
  startDir = platform::CurrentDirectory();
  SetNodeNumber(1);
}

void DoorExitHandler() {
  // The sound generator is the terminal's bell, which stops by itself: nothing to switch off.
  if (!startDir.empty() && !platform::ChangeDirectory(startDir)) {
    throw platform::RunError(platform::kPathNotFound, startDir);
  }
}

void DoorDelay(std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  platform::TheMachine().Sleep(milliseconds);
}

const std::string& StartDir() {
  return startDir;
}

}  // namespace runenv
