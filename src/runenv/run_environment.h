#pragma once

#include <cstdint>
#include <string>

#include "platform/pc/machine.h"
#include "runenv/door_log.h"

// The start-up and the end of the run environment: the start directory, the node number, the
// end handler, and the delay.
namespace runenv {

// The run environment of one run: the start directory and the activity log.
class RunEnvironment {
 public:
  // DoorInitialise: records the start directory; the log, on the machine's clock and console,
  // starts on node 1, without a name.
  explicit RunEnvironment(platform::Machine& machine);

  // Runs once at every end: the sound off, the start directory current again. A start
  // directory that cannot be made current again changes nothing else; the exit code stays.
  void DoorExitHandler() const;

  const std::string& StartDir() const { return startDir_; }

  ActivityLog log;

 private:
  std::string startDir_;
};

// Waits the given milliseconds on the machine's clock; keys typed meanwhile stay for the next
// read.
void DoorDelay(platform::Machine& machine, std::uint16_t milliseconds);

}  // namespace runenv
