#include "console/door_console.h"

// The door console of the installed machine. These go once every caller is handed the run's
// door console (start-up and CREATE are not yet).
namespace door {
namespace {

DoorConsole Installed() {
  return DoorConsole(platform::TheMachine());
}

}  // namespace

void DoorClearScreen() {
  Installed().DoorClearScreen();
}

void DoorSetColor(std::uint8_t color) {
  Installed().DoorSetColor(color);
}

void DoorGotoXY(std::uint8_t column, std::uint8_t row) {
  Installed().DoorGotoXY(column, row);
}

bool DoorKeyPressed() {
  return Installed().DoorKeyPressed();
}

platform::PcKey DoorReadKey() {
  return Installed().DoorReadKey();
}

void DoorWaitForKeyPressed() {
  Installed().DoorWaitForKeyPressed();
}

}  // namespace door
