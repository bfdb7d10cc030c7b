#pragma once

#include <array>
#include <string>

// The help screen's rows 4 to 16 in light grey, as the program writes them (code page 437).
inline const std::array<std::string, 13> kHelpUsageRows{
    " Usage : ",
    "",
    "      TIDEWELL.EXE <COMMAND> <OPTION> ",
    "",
    " Commands : ",
    "",
    "      CREATE   Creates ANSI & ASCII Output screens",
    "      CONFIG   Configure TideWell Version 1.00\xE1",
    "",
    " Options : ",
    "",
    "      -NOASC   Disable ascii output-screen",
    "      -NOANS   Disable ansi output-screen",
};
