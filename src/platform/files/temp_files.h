#pragma once

#include <string>

#include "platform/files/file_result.h"

// Temporary files named after the process that made them, ".tidewell-<pid>-XXXXXX". Their maker
// holds a lock on each for as long as it lives (an open-file-description write lock), so that a
// later run tells the leftovers of a process that was killed outright from the files of a run
// still going on, also when it cannot see that run's process (another pid namespace, another
// machine sharing the folder).
namespace platform {

// Removes the temporary files in the folder whose maker's lock is free, and only those.
void RemoveLeftoverTempFiles(const std::string& folder);

// A temporary file made and locked: keep its descriptor open while the file lives.
struct TempFile {
  int descriptor = -1;
  std::string path;
};

// Creates a new temporary file in the folder, locked by its descriptor and registered for
// removal by the ending signals.
FileResult<TempFile> CreateTempFile(const std::string& folder);

}  // namespace platform
