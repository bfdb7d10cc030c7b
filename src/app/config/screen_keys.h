#pragma once

#include <cstdint>

#include "platform/pc/devices.h"
#include "platform/pc/pc_scan_codes.h"

// The key codes the configuration screens compare their keys with.
namespace app {

inline constexpr std::uint8_t kKeyReturn = 13;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeySpace = 32;
inline constexpr std::uint8_t kKeyUp = platform::scan_codes::kUp;
inline constexpr std::uint8_t kKeyDown = platform::scan_codes::kDown;

// The screens look at a key's code only, a scan code counting as the character of the same
// number: so a typed capital P (80) moves down like the Down arrow and a capital H (72) up like
// Up, as the screens have always let them.
constexpr std::uint8_t KeyCode(platform::PcKey key) {
  return key.character != 0 ? key.character : key.scan;
}

}  // namespace app
