#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name on the file system for a file name from the configuration, which is code page 437
// text: its characters in UTF-8 ("NEWS.ANS" and byte 82h become "NEWS.ANSé"). A name that is
// already valid UTF-8 (written by hand in a UTF-8 editor) is used as it is, and bytes below 80h
// always stay as they are.
std::string FileSystemName(std::string_view configured);

}  // namespace platform
