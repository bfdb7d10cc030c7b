#pragma once

#include <cstddef>
#include <string_view>

// The SAUCE record that art tools put in the last 128 bytes of a screen file, after byte 26,
// with an optional comment block before it ("COMNT" and 64 bytes a line, as many lines as the
// record counts).
namespace caller {

inline constexpr std::size_t kSauceRecordSize = 128;
// The most that a record and its comment block take.
inline constexpr std::size_t kLongestSauce = kSauceRecordSize + 5 + 255 * 64;

// How many bytes at the end of the file (of which fileTail holds the last) are a SAUCE record
// and its comment block, which are no part of the screen; 0 when they hold no record.
std::size_t SauceLength(std::string_view fileTail);

// True when the file's last bytes hold a SAUCE record of a character or binary-text screen whose
// flags ask for iCE colours (blink shown as bright backgrounds).
bool SauceAsksForIceColors(std::string_view fileTail);

}  // namespace caller
