#pragma once

// Temporary files that must not outlive the program: their names are kept in fixed storage so
// that a signal handler can remove them without allocating.
namespace platform {

// Returns false when the name does not fit or every place is taken (the file is then only
// removed by its owner).
bool RegisterTempFile(const char* path);
void UnregisterTempFile(const char* path);
// Async-signal-safe: removes every registered file.
void RemoveRegisteredTempFiles();

}  // namespace platform
