#pragma once

#include <cstdint>

#include "platform/pc/devices.h"
#include "platform/pc/pc_keys.h"
#include "platform/pc/pc_scan_codes.h"

namespace testkit {

// Keys as the emulated keyboard gives them: for the scripted keyboard and for what a test
// expects a decoder to give. The named keys are the program's own, in the short names the tests
// use.
constexpr platform::PcKey Char(std::uint8_t character) {
  return platform::CharacterKey(character);
}
constexpr platform::PcKey Scan(std::uint8_t scan) {
  return platform::ExtendedKey(scan);
}

inline constexpr platform::PcKey kEnter = platform::keys::kEnter;
inline constexpr platform::PcKey kEsc = platform::keys::kEsc;
inline constexpr platform::PcKey kTab = platform::keys::kTab;
inline constexpr platform::PcKey kBack = platform::keys::kBackspace;
inline constexpr platform::PcKey kSpace = platform::keys::kSpace;
inline constexpr platform::PcKey kUp = platform::keys::kUp;
inline constexpr platform::PcKey kDown = platform::keys::kDown;
inline constexpr platform::PcKey kLeft = platform::keys::kLeft;
inline constexpr platform::PcKey kRight = platform::keys::kRight;
inline constexpr platform::PcKey kHome = platform::keys::kHome;
inline constexpr platform::PcKey kEnd = platform::keys::kEnd;
inline constexpr platform::PcKey kIns = platform::keys::kInsert;
inline constexpr platform::PcKey kDel = platform::keys::kDelete;
inline constexpr platform::PcKey kPgUp = platform::keys::kPageUp;
inline constexpr platform::PcKey kPgDn = platform::keys::kPageDown;
inline constexpr platform::PcKey kF1 = Scan(platform::scan_codes::kF1);
inline constexpr platform::PcKey kF3 = platform::keys::kF3;

}  // namespace testkit
