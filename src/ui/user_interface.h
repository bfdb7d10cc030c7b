#pragma once

#include "ui/field_editor.h"
#include "ui/key_wait.h"
#include "ui/screen_slots.h"
#include "ui/windows.h"

// The text-mode toolkit's state for one run: the window stack, the screen save slots, the key
// wait with its screen saver and settings, and the field editor with the modes it carries from
// field to field.
namespace ui {

struct UserInterface {
  UserInterface() = default;
  UserInterface(const UserInterface&) = delete;
  UserInterface& operator=(const UserInterface&) = delete;

  Windows windows;
  ScreenSlots slots;
  KeyWait keys{slots};
  FieldEditor editor{keys};
};

}  // namespace ui
