#pragma once

#include <string>

// Temporary files named after the process that made them, ".tidewell-<pid>-XXXXXX", so that a
// later run can tell the leftovers of a process that was killed outright from the files of a
// run that is still going on.
namespace platform {

// Removes the temporary files in the folder whose process no longer exists, and only those.
void RemoveLeftoverTempFiles(const std::string& folder);

// Creates a new temporary file in the folder, registered for removal by the ending signals;
// its descriptor, or -1 with errno set. The path is set on success.
int CreateTempFile(const std::string& folder, std::string& path);

}  // namespace platform
