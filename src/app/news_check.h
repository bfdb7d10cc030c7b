#pragma once

#include <string_view>
#include <vector>

#include "app/check_finding.h"

namespace app {

// Everything in the news file's bytes that will not reach callers as written: text lines over
// 80 characters, subjects longer than the frame shows, UTF-8 text, control bytes and escape
// sequences, tabs, byte 26 before the end, and a last block shorter than ten lines. The lines
// are read as CREATE reads them (CR LF, CR or LF ends a line; byte 26 ends the file).
std::vector<CheckFinding> CheckNewsText(std::string_view bytes, std::string_view fileName);

}  // namespace app
