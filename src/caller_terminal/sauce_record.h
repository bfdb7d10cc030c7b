#pragma once

#include <cstddef>
#include <string_view>

// The SAUCE record that art tools put in the last 128 bytes of a screen file, after byte 26.
namespace caller {

inline constexpr std::size_t kSauceRecordSize = 128;

// True when the file's last bytes hold a SAUCE record of a character or binary-text screen whose
// flags ask for iCE colours (blink shown as bright backgrounds).
bool SauceAsksForIceColors(std::string_view fileTail);

}  // namespace caller
