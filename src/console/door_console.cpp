#include "console/door_console.h"

#include "platform/pc/machine.h"
#include "platform/pc/pc_colors.h"
#include "platform/pc/text_console.h"

namespace door {
namespace {

constexpr int kKeyPollMilliseconds = 1000;

// Second byte of an extended key, held back for the next DoorReadKey; 0 = none.
std::uint8_t pendingScanCode = 0;

}  // namespace

void DoorConsoleInit() {
  pendingScanCode = 0;
}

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
  return pendingScanCode != 0 || platform::TheMachine().KeyWaiting();
}

char DoorReadKey() {
  if (pendingScanCode != 0) {
    const char scan = static_cast<char>(pendingScanCode);
    pendingScanCode = 0;
    return scan;
  }
  const platform::PcKey key = platform::TheMachine().ReadKey();
  if (key.character != 0) return static_cast<char>(key.character);
  if (key.scan == 0) return 3;  // Ctrl-Break
  pendingScanCode = key.scan;
  return 0;
}

void DoorWaitForKeyPressed() {
  while (!DoorKeyPressed()) platform::TheMachine().WaitForKey(kKeyPollMilliseconds);
}

}  // namespace door
