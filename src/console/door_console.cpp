/*
 * Colours and keys are translated here between the door's conventions and those of the surface and
 * the keyboard; the other calls pass straight through.
 */
#include "console/door_console.h"

#include "platform/pc/pc_colors.h"
#include "platform/pc/pc_keys.h"

namespace door {
namespace {

constexpr int kKeyPollMilliseconds = 1000;

}  // namespace

void DoorConsole::DoorClearScreen() const {
  surface_.ClearScreen();
}

void DoorConsole::DoorSetColor(std::uint8_t color) const {
  // Only the background is carried over, so a steady colour also ends an earlier blink. Colour 20
  // gives foreground 4 with the blink bit set.
  std::uint8_t attribute = surface_.TextAttribute() & platform::kBackgroundBits;
  if ((color & ~platform::kForegroundBits) == 0) {
    attribute |= color;
  } else {
    attribute |= (color & platform::kForegroundBits) | platform::kBlinkBit;
  }
  surface_.SetTextAttribute(attribute);
}

void DoorConsole::DoorGotoXY(std::uint8_t column, std::uint8_t row) const {
  surface_.GotoXY(column, row);
}

bool DoorConsole::DoorKeyPressed() const {
  return machine_.KeyWaiting();
}

platform::PcKey DoorConsole::DoorReadKey() const {
  const platform::PcKey key = machine_.ReadKey();
  // The character is tested first: a key that has one loses its scan code, and only a key with
  // neither becomes Ctrl-C.
  if (key.character != 0) return platform::CharacterKey(key.character);
  if (key.scan == 0) return platform::keys::kCtrlC;  // Ctrl-Break
  return platform::ExtendedKey(key.scan);
}

void DoorConsole::DoorWaitForKeyPressed() const {
  while (!DoorKeyPressed()) machine_.WaitForKey(kKeyPollMilliseconds);
}

}  // namespace door
