#pragma once

#include <memory>
#include <string>

#include "platform/files/byte_sink.h"
#include "platform/files/file_result.h"

namespace platform {

// Writes a file whole, so that a failure or an interrupt leaves the old file as it was and no
// temporary file behind. The new content goes to a temporary file in the same folder; Close
// renames it over the old file when that keeps everything a user sees (owner, group, mode, a
// single link, a writable folder, its ACL and extended attributes), and otherwise (also when
// the system refuses the rename) writes it into the existing file in place, with the room taken
// first and the ending signals held, so that only kill -9 or a power cut can leave it mixed. A
// file this user may not write is refused here, before anything is written. A symbolic link
// stays a link; a name that is not a regular file (a device, a pipe) is written directly, and a
// name for one of the program's own streams (/dev/stdout, /dev/fd/N...) writes to that stream.
//
// Before the temporary file is made, the leftovers of killed runs in its folder are removed; a
// run that writes many files into one folder sweeps it once (kSweep for the first, then kSkip),
// so that the time does not grow with the square of the number of files.
// A synced file is on the disk, with its folder's entry, before Close returns.
enum class Durability { kAsWritten, kSynced };
enum class LeftoverSweep { kSweep, kSkip };
FileResult<std::unique_ptr<ByteSink>> ReplaceFile(std::string path,
                                                  Durability durability = Durability::kAsWritten,
                                                  LeftoverSweep sweep = LeftoverSweep::kSweep);

// Replaces the file with these bytes as ReplaceFile does, synced; a copy in place is written
// from the bytes themselves, so that nothing depends on reading the temporary file back.
FileStatus ReplaceFileWithBytes(const std::string& path, std::string_view bytes);

// Puts a new file of these bytes under the name: written whole into a temporary file beside it,
// then renamed over the name, so that a reader never sees part of it and a symbolic link of that
// name is itself replaced, never followed. A new file's mode follows the umask.
FileStatus WriteFileUnderName(const std::string& path, std::string_view bytes,
                              LeftoverSweep sweep = LeftoverSweep::kSweep);

// An open descriptor of the program, written as it is (appending where it was opened for
// appending); the name is the one shown in an error report.
std::unique_ptr<ByteSink> StreamBytes(int descriptor, std::string name);

// The standard output stream, byte for byte.
std::unique_ptr<ByteSink> StandardOutputBytes();

}  // namespace platform
