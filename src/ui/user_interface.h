#pragma once

#include "console/door_console.h"
#include "platform/pc/machine.h"
#include "platform/pc/surface.h"
#include "ui/field_editor.h"
#include "ui/key_wait.h"
#include "ui/screen_slots.h"
#include "ui/windows.h"

// The text-mode toolkit's state for one run: the machine it runs on, the door console and the
// surface the screens draw on, the window stack, the screen save slots, the key wait with its
// screen saver and settings, and the field editor with the modes it carries from field to field.
namespace ui {

struct UserInterface {
  explicit UserInterface(platform::Machine& runMachine) : machine(runMachine) {}
  UserInterface(const UserInterface&) = delete;
  UserInterface& operator=(const UserInterface&) = delete;

  platform::Machine& machine;
  door::DoorConsole door{machine};
  platform::Surface surface{machine};
  Windows windows{machine};
  ScreenSlots slots{surface};
  KeyWait keys{door, slots};
  FieldEditor editor{surface, keys};
};

}  // namespace ui
