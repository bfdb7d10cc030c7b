#pragma once

#include <cstdint>

#include "platform/pc/devices.h"

// The five console routines through which the application clears the screen, sets colours,
// moves the cursor and reads keys.
namespace door {

void DoorClearScreen();
// 0-15 a steady foreground colour; above 15 the colour of the low four bits, blinking.
void DoorSetColor(std::uint8_t color);
// Ignored when the column or row is 0 or off the screen.
void DoorGotoXY(std::uint8_t column, std::uint8_t row);
// Is a key waiting? Never waits, never takes it.
bool DoorKeyPressed();
// Waits for and takes the next key: a character, or an extended key with its scan code (and
// character 0). Ctrl-Break, which has neither, arrives as the character 3.
platform::PcKey DoorReadKey();

// Waits, without using the processor, until DoorKeyPressed would answer true.
void DoorWaitForKeyPressed();

}  // namespace door
