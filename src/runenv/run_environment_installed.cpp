#include "runenv/run_environment.h"

// The delay on the installed machine. It goes once every caller is handed the run's machine
// (CREATE is not yet).
namespace runenv {

void DoorDelay(std::uint16_t milliseconds) {
  DoorDelay(platform::TheMachine(), milliseconds);
}

}  // namespace runenv
