#pragma once

#include <string_view>
#include <vector>

#include "app/check_finding.h"
#include "app/config_file.h"

namespace app {

// Everything in the configuration that will not work as the sysop means it: a colour that is
// not "1" to "15", both screens naming the same file, a folder of a screen or log name that does
// not exist, a log name longer than 60 characters.
std::vector<CheckFinding> CheckConfigLines(NewsConfig& config, std::string_view fileName);

}  // namespace app
