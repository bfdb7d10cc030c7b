#pragma once

#include <string>

namespace platform {

// Gives the new file (open for writing) exactly the extended attributes and POSIX ACL of the old
// one (open in any mode): copied with the system's ACL and attribute libraries, and any that the
// new file got by itself (an ACL inherited from the folder's default ACL) removed. False when
// the two do not end up the same, so that the caller keeps the old file and writes in place.
// A build without those libraries copies nothing: true only when the old file carries none.
bool CopyAttributesExactly(int oldFile, const std::string& oldName, int newFile,
                           const std::string& newName);

}  // namespace platform
