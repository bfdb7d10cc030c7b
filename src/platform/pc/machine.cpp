/*
 * Keeps a pointer to the current machine, which nested MachineScope objects set and put back in
 * reverse order.
 */
#include "platform/pc/machine.h"

#include <cassert>

namespace platform {
namespace {
Machine* installed = nullptr;
}

Machine& TheMachine() {
  assert(installed != nullptr);
  return *installed;
}

MachineScope::MachineScope(Machine& machine) : previous_(installed) {
  installed = &machine;
}

MachineScope::~MachineScope() {
  installed = previous_;
}

}  // namespace platform
