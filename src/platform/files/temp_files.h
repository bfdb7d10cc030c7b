#pragma once

#include <string>

// Temporary files named after the process that made them, ".tidewell-<pid>-XXXXXX". Their maker
// holds a lock on each for as long as it lives (an open-file-description write lock), so that a
// later run tells the leftovers of a process that was killed outright from the files of a run
// still going on, also when it cannot see that run's process (another pid namespace, another
// machine sharing the folder).
namespace platform {

// Removes the temporary files in the folder whose maker's lock is free, and only those.
void RemoveLeftoverTempFiles(const std::string& folder);

// Creates a new temporary file in the folder, locked by its descriptor (keep it open while the
// file lives) and registered for removal by the ending signals; its descriptor, or -1 with
// errno set. The path is set on success.
int CreateTempFile(const std::string& folder, std::string& path);

}  // namespace platform
