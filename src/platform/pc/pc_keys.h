#pragma once

#include "platform/pc/devices.h"
#include "platform/pc/pc_scan_codes.h"

// The keys the program's screens act on, by name: a screen matches a key by comparing it with
// one of these, never with a character or scan code of its own.
namespace platform::keys {

inline constexpr PcKey kEnter = CharacterKey('\r');
inline constexpr PcKey kEsc = CharacterKey(27);
inline constexpr PcKey kTab = CharacterKey('\t');
inline constexpr PcKey kBackspace = CharacterKey('\b');
inline constexpr PcKey kSpace = CharacterKey(' ');
// Ctrl-C, which is a key while keys are read; Ctrl-Break arrives as the same character.
inline constexpr PcKey kCtrlC = CharacterKey(3);
inline constexpr PcKey kUp = ExtendedKey(scan_codes::kUp);
inline constexpr PcKey kDown = ExtendedKey(scan_codes::kDown);
inline constexpr PcKey kLeft = ExtendedKey(scan_codes::kLeft);
inline constexpr PcKey kRight = ExtendedKey(scan_codes::kRight);
inline constexpr PcKey kHome = ExtendedKey(scan_codes::kHome);
inline constexpr PcKey kEnd = ExtendedKey(scan_codes::kEnd);
inline constexpr PcKey kPageUp = ExtendedKey(scan_codes::kPageUp);
inline constexpr PcKey kPageDown = ExtendedKey(scan_codes::kPageDown);
inline constexpr PcKey kInsert = ExtendedKey(scan_codes::kInsert);
inline constexpr PcKey kDelete = ExtendedKey(scan_codes::kDelete);
inline constexpr PcKey kF3 = ExtendedKey(scan_codes::kF3);
// Alt with the D key: no character, the D key's scan code.
inline constexpr PcKey kAltD = ExtendedKey(0x20);

// A typed letter or other character, by the character itself.
constexpr PcKey Typed(char character) {
  return CharacterKey(static_cast<std::uint8_t>(character));
}

}  // namespace platform::keys
