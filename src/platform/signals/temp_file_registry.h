#pragma once

#include <string_view>

// Temporary files that must not outlive the program: their names are kept in fixed storage so
// that a signal handler can remove them without allocating.
namespace platform {

// Returns false when the name does not fit or every place is taken (the file is then only
// removed by its owner).
bool RegisterTempFile(const char* path);
void UnregisterTempFile(const char* path);
// Async-signal-safe: removes every registered file but those kept (below).
void RemoveRegisteredTempFiles();

// Keep on crash: the registered file holds the complete new content of the named file while
// that file is rewritten in place. A signal that ends the program then leaves it on disk and
// names it on standard error, so that the content is not lost with the half-written file.
void KeepTempFileOnCrash(const char* path, std::string_view rewrittenName);

}  // namespace platform
