/*
 * Relies on member order: signals are caught first, and the machine comes after its devices.
 */
#include "platform/terminal/system_machine.h"

#include "platform/signals/end_signals.h"

namespace platform {

SystemMachine::EndSignalsCaught::EndSignalsCaught() {
  end_signals::Install();
}

SystemMachine::SystemMachine() : machine_(clock_, terminal_.Keys(), random_, terminal_.Output()) {}

}  // namespace platform
