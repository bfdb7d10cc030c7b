#pragma once

#include <memory>
#include <string>

#include "platform/byte_sink.h"

namespace platform {

// Writes a file whole, so that a failure or an interrupt leaves the old file as it was and no
// temporary file behind. The new content goes to a temporary file in the same folder; Close
// renames it over the old file when that keeps everything a user sees (owner, group, mode, a
// single link, a writable folder), and otherwise writes it into the existing file in place. A
// file this user may not write is refused here, before anything is written. A symbolic link
// stays a link; a name that is not a regular file (a device, a pipe) is written directly, and a
// name for one of the program's own streams (/dev/stdout, /dev/fd/N...) writes to that stream.
//
// Before the temporary file is made, the leftovers of killed runs in its folder are removed; a
// run that writes many files into one folder sweeps it once (kSweep for the first, then kSkip),
// so that the time does not grow with the square of the number of files.
enum class LeftoverSweep { kSweep, kSkip };
std::unique_ptr<ByteSink> ReplaceFile(std::string path,
                                      LeftoverSweep sweep = LeftoverSweep::kSweep);

// An open descriptor of the program, written as it is (appending where it was opened for
// appending); the name is the one shown in an error report.
std::unique_ptr<ByteSink> StreamBytes(int descriptor, std::string name);

// The standard output stream, byte for byte.
std::unique_ptr<ByteSink> StandardOutputBytes();

}  // namespace platform
