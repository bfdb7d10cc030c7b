#pragma once

#include <cstdint>

#include "platform/pc/pc_scan_codes.h"

// The key codes the configuration screens compare LastKey with. Only the code is looked at, so
// a typed capital P (80) moves down like the Down arrow and a capital H (72) up like Up.
namespace app {

inline constexpr std::uint8_t kKeyReturn = 13;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeySpace = 32;
inline constexpr std::uint8_t kKeyUp = platform::scan_codes::kUp;
inline constexpr std::uint8_t kKeyDown = platform::scan_codes::kDown;

}  // namespace app
