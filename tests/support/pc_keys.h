#pragma once

#include <cstdint>

#include "platform/pc/devices.h"
#include "platform/pc/pc_scan_codes.h"

namespace testkit {

// Keys as the emulated keyboard gives them: for the scripted keyboard and for what a test
// expects a decoder to give.
constexpr platform::PcKey Char(std::uint8_t character) {
  return platform::CharacterKey(character);
}
constexpr platform::PcKey Scan(std::uint8_t scan) {
  return platform::ExtendedKey(scan);
}

inline constexpr platform::PcKey kEnter = Char('\r');
inline constexpr platform::PcKey kEsc = Char(27);
inline constexpr platform::PcKey kTab = Char('\t');
inline constexpr platform::PcKey kBack = Char('\b');
inline constexpr platform::PcKey kSpace = Char(' ');
inline constexpr platform::PcKey kUp = Scan(platform::scan_codes::kUp);
inline constexpr platform::PcKey kDown = Scan(platform::scan_codes::kDown);
inline constexpr platform::PcKey kLeft = Scan(platform::scan_codes::kLeft);
inline constexpr platform::PcKey kRight = Scan(platform::scan_codes::kRight);
inline constexpr platform::PcKey kHome = Scan(platform::scan_codes::kHome);
inline constexpr platform::PcKey kEnd = Scan(platform::scan_codes::kEnd);
inline constexpr platform::PcKey kIns = Scan(platform::scan_codes::kInsert);
inline constexpr platform::PcKey kDel = Scan(platform::scan_codes::kDelete);
inline constexpr platform::PcKey kPgUp = Scan(platform::scan_codes::kPageUp);
inline constexpr platform::PcKey kPgDn = Scan(platform::scan_codes::kPageDown);
inline constexpr platform::PcKey kF1 = Scan(platform::scan_codes::kF1);
inline constexpr platform::PcKey kF3 = Scan(platform::scan_codes::kF3);

}  // namespace testkit
