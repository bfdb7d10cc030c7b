#pragma once

namespace platform {

// A standard stream that the caller closed (`tidewell CHECK >&-`) is held by a descriptor that
// takes no writes, so that a file the program opens never gets its number and takes output
// meant for the stream; a write to it fails and is reported as such.
void KeepStandardStreamsApart();

}  // namespace platform
