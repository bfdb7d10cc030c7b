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

void RefreshBeforeWait() {
  if (installed != nullptr) installed->Refresh();
}

MachineScope::MachineScope(Machine& machine) : previous_(installed) {
  installed = &machine;
}

MachineScope::~MachineScope() {
  installed = previous_;
}

}  // namespace platform
