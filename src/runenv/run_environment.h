#pragma once

#include <cstdint>
#include <string>

// The start-up and the end of the run environment: the start directory, the node number, the
// end handler, and the delay.
namespace runenv {

// Records the start directory and sets the node number to 1.
void DoorInitialise();
// Runs once at every end: the sound off, the start directory current again. A start directory
// that cannot be made current again changes nothing else; the exit code stays.
void DoorExitHandler();
// Waits the given milliseconds; keys typed meanwhile stay for the next read.
void DoorDelay(std::uint16_t milliseconds);

const std::string& StartDir();

}  // namespace runenv
