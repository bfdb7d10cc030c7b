#pragma once

#include <array>
#include <string_view>

#include "util/joined_text.h"

// The program's fixed texts that more than one screen uses.
namespace app {

// The release as the screens, the log and the windows name it. It is the program's own text,
// kept apart from the package's version on purpose.
inline constexpr std::string_view kRelease = "1.00";

namespace text_parts {
inline constexpr std::string_view kVersionLead = "TideWell Version ";
inline constexpr std::string_view kVersionEnd = "\xE1";
inline constexpr std::string_view kInfoLead = "TideWell ";
inline constexpr std::string_view kInfoEnd = " - bulletin news for your board";
}  // namespace text_parts

inline constexpr std::string_view kVersionText =
    util::JoinedText<text_parts::kVersionLead, kRelease, text_parts::kVersionEnd>::kText;
// The maker credit inside both news screens' frames: exactly 18 characters.
inline constexpr std::string_view kFrameCredit = "Tidewell Team 2026";
static_assert(kFrameCredit.size() == 18);
// The credit line under the title of the help screen and of the compiler's console output.
inline constexpr std::string_view kCreditLine = "Made by the Tidewell team, free for every sysop";

// The program-information window's lines; each must fit between columns 11 and 62.
inline constexpr std::string_view kInfoLine1 =
    util::JoinedText<text_parts::kInfoLead, kRelease, text_parts::kInfoEnd>::kText;
inline constexpr std::string_view kInfoLine2 = "Made by the Tidewell team";
inline constexpr std::string_view kInfoLine3 = "Turns Tidewell.txt into ANSI and ASCII screens";
inline constexpr std::string_view kInfoLine4 = "Free for every sysop to use and share";

}  // namespace app
