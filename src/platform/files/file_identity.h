#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// Which file a name stands for, whatever its spelling: a regular file by device and inode, a
// name that does not exist yet by its folder's device and inode and its last part. A name that
// is neither (a stream, a device, a folder, a name in a missing folder) is no file of its own.
// Names in one folder that differ only in ASCII letter case are one file too: on a
// case-insensitive file system (FAT, exFAT, SMB shares, case-folded folders) they are.
struct FileIdentity {
  enum class Kind { kNone, kExisting, kNew };
  Kind kind = Kind::kNone;
  dev_t device = 0;  // the file's, or for a new name its folder's
  ino_t inode = 0;
  std::string lastPart;  // a new name's last part
  // Where the name (its links followed) is: its folder and its last part.
  dev_t folderDevice = 0;
  ino_t folderInode = 0;
  std::string entry;
};

FileIdentity IdentityOf(const std::string& path);

// True when both names stand for one regular file (existing or to be made), or for names in
// one folder that differ only in ASCII letter case.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// True when the name is a new file in the current folder whose last part matches the given
// fixed name without regard to case: a later run would find it under that name.
bool IsNewNameInCurrentFolder(const FileIdentity& identity, const std::string& fixedName);

}  // namespace platform
