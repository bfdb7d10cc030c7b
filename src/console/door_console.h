#pragma once

#include <cstdint>

#include "platform/pc/devices.h"
#include "platform/pc/machine.h"
#include "platform/pc/surface.h"

// The five console routines through which the application clears the screen, sets colours,
// moves the cursor and reads keys.
namespace door {

// The door console of one run: thin calls on the run's surface and keyboard.
class DoorConsole {
 public:
  explicit DoorConsole(platform::Machine& machine) : machine_(machine), surface_(machine) {}

  platform::Machine& Machine() const { return machine_; }
  const platform::Surface& Surface() const { return surface_; }

  void DoorClearScreen() const;
  // 0-15 a steady foreground colour; above 15 the colour of the low four bits, blinking.
  void DoorSetColor(std::uint8_t color) const;
  // Ignored when the column or row is 0 or off the screen.
  void DoorGotoXY(std::uint8_t column, std::uint8_t row) const;
  // Is a key waiting? Never waits, never takes it.
  bool DoorKeyPressed() const;
  // Waits for and takes the next key: a character, or an extended key with its scan code (and
  // character 0). Ctrl-Break, which has neither, arrives as the character 3.
  platform::PcKey DoorReadKey() const;
  // Waits, without using the processor, until DoorKeyPressed would answer true.
  void DoorWaitForKeyPressed() const;

 private:
  platform::Machine& machine_;
  platform::Surface surface_;
};

}  // namespace door
