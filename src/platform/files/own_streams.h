#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The descriptor that a name stands for when it names one of this program's own open streams:
// /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N (also with this process's
// number for "self"), directly or through symbolic links. Nothing for any other name, and for
// a descriptor that is not open.
std::optional<int> OwnStreamDescriptor(std::string_view path);

// True when the descriptor is a terminal.
bool IsTerminalStream(int descriptor);

// The end of a chain of symbolic links, so that a link stays a link when its file is replaced.
std::string ResolveLinks(const std::string& path);

}  // namespace platform
