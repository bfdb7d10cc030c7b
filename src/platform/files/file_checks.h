#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_result.h"

namespace platform {

// True when the file can be opened for reading and writing and closed again. It is opened for
// reading only: whether it may be written is asked without opening it so.
bool OpensForReadingAndWriting(std::string_view path);

// True when the file can be opened for reading (a folder is no file here).
bool OpensForReading(std::string_view path);

// How a file fares when it is opened for reading and writing and closed again; a failure tells
// whether no file of that name is there at all (Absent).
FileStatus CheckReadingAndWriting(std::string_view path);

// True when something of that name is there that is not a regular file (a pipe, a device, a
// folder): it is never opened as a file of settings.
bool IsThereButNotARegularFile(std::string_view path);

// What stands under a name that a file is to be written to.
struct WriteTarget {
  bool isFolder = false;
  bool isRegular = false;
  bool writable = false;  // by this user
};
// A symbolic link is followed, or with followLinks false looked at itself. The failure when
// nothing can be found under the name (Absent() when nothing is there at all).
FileResult<WriteTarget> LookAtWriteTarget(std::string_view path, bool followLinks);

// True when this user can make a new file in the folder the name is in.
bool FolderTakesNewFiles(std::string_view path);

// What changes when a regular file is written or replaced (device, inode, size, modification and
// change times), as text; empty when there is no regular file of that name.
std::string ChangeStamp(std::string_view path);

}  // namespace platform
