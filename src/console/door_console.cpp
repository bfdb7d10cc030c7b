#include "console/door_console.h"

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"

namespace door {
namespace {

constexpr int kKeyPollMilliseconds = 1000;
constexpr std::uint8_t kCtrlBreakCharacter = 3;

}  // namespace

void DoorClearScreen() {
  platform::console::ClearScreen();
}

void DoorSetColor(std::uint8_t color) {
  std::uint8_t attribute = platform::console::TextAttribute() & platform::kBackgroundBits;
  if ((color & ~platform::kForegroundBits) == 0) {
    attribute |= color;
  } else {
    attribute |= (color & platform::kForegroundBits) | platform::kBlinkBit;
  }
  platform::console::SetTextAttribute(attribute);
}

void DoorGotoXY(std::uint8_t column, std::uint8_t row) {
  platform::console::GotoXY(column, row);
}

bool DoorKeyPressed() {
  return platform::TheMachine().KeyWaiting();
}

platform::PcKey DoorReadKey() {
  const platform::PcKey key = platform::TheMachine().ReadKey();
  if (key.character != 0) return platform::CharacterKey(key.character);
  if (key.scan == 0) return platform::CharacterKey(kCtrlBreakCharacter);
  return platform::ExtendedKey(key.scan);
}

void DoorWaitForKeyPressed() {
  while (!DoorKeyPressed()) platform::TheMachine().WaitForKey(kKeyPollMilliseconds);
}

}  // namespace door
