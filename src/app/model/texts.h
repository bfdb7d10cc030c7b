#pragma once

#include <array>
#include <string_view>

// The program's fixed texts that more than one screen uses.
namespace app {

inline constexpr std::string_view kVersionText = "TideWell Version 1.00\xE1";
// The maker credit inside both news screens' frames: exactly 18 characters.
inline constexpr std::string_view kFrameCredit = "Tidewell Team 2026";
static_assert(kFrameCredit.size() == 18);
// The credit line under the title of the help screen and of the compiler's console output.
inline constexpr std::string_view kCreditLine = "Made by the Tidewell team, free for every sysop";

// The program-information window's lines; each must fit between columns 11 and 62.
inline constexpr std::string_view kInfoLine1 = "TideWell 1.00 - bulletin news for your board";
inline constexpr std::string_view kInfoLine2 = "Made by the Tidewell team";
inline constexpr std::string_view kInfoLine3 = "Turns Tidewell.txt into ANSI and ASCII screens";
inline constexpr std::string_view kInfoLine4 = "Free for every sysop to use and share";

}  // namespace app
