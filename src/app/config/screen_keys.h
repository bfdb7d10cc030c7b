#pragma once

#include <array>

#include "platform/pc/devices.h"
#include "platform/pc/pc_keys.h"

// How the configuration screens read a key: by its name (platform/pc/pc_keys.h), after the
// keys these screens have always taken for another have been turned into it.
namespace app {

struct KeyAlias {
  platform::PcKey typed;
  platform::PcKey actsAs;
};

// The screens once looked at a key's code alone, a scan code counting as the character of the
// same number; these are the keys that made act as another, one line each.
inline constexpr std::array<KeyAlias, 5> kScreenKeyAliases{{
    {platform::keys::Typed('H'), platform::keys::kUp},    // capital H (72) moves up
    {platform::keys::Typed('P'), platform::keys::kDown},  // capital P (80) moves down
    {platform::keys::kAltD, platform::keys::kSpace},      // Alt-D (scan code 32) is Space
    {platform::ExtendedKey(13), platform::keys::kEnter},  // scan code 13 is Return
    {platform::ExtendedKey(27), platform::keys::kEsc},    // scan code 27 is Esc
}};

// The key as the configuration screens take it.
constexpr platform::PcKey ScreenKey(platform::PcKey key) {
  for (const KeyAlias& alias : kScreenKeyAliases) {
    if (alias.typed == key) return alias.actsAs;
  }
  return key;
}

}  // namespace app
