#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/check/check_finding.h"
#include "app/model/config_file.h"
#include "app/model/config_line_extents.h"

namespace app {

// Everything in the configuration that will not work as the sysop means it: a colour that is
// not "1" to "15", a folder of a screen or log name that does not exist, a log name longer than
// 60 characters, and every name that CREATE would fail on or change: a folder, a name too long
// for the system, a NUL in it, a folder this user may not write, a line cut to its first 255
// bytes (`extents` says how long the lines are in the file), and a screen or log that is the
// configuration, the news or the other screen. The log's name is that of the node.
std::vector<CheckFinding> CheckConfigLines(const NewsConfig& config, std::string_view fileName,
                                           const ConfigLineExtents& extents, std::uint8_t node);

// Notes on names that work but may surprise: an empty screen name sends that screen to standard
// output, an empty log name the log lines to the console. Each is "note: ..." at its line.
std::vector<CheckFinding> ConfigNotes(const NewsConfig& config, std::string_view fileName);

}  // namespace app
