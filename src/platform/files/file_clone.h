#pragma once

#include <sys/types.h>

#include <string>

#include "platform/files/temp_files.h"

// New content put into an old file on a file system that shares blocks between files (btrfs,
// XFS with reflinks), where writing over the old blocks needs new room that no reservation
// keeps: the old content is cloned aside first, the new one cloned in, and the old one cloned
// back on any failure. The old file stays the same inode (links, owner, mode, ACL, attributes).
namespace platform {

class CloneSwap {
 public:
  CloneSwap() = default;
  ~CloneSwap();  // the snapshot, if any, is removed
  CloneSwap(const CloneSwap&) = delete;
  CloneSwap& operator=(const CloneSwap&) = delete;

  // Clones the old file (open for writing) into a snapshot beside it in `folder`: 0 when it
  // has one, EOPNOTSUPP when this file system cannot clone these files (nothing was changed),
  // or the error that stopped it (no room).
  int TakeSnapshot(int oldFile, const std::string& folder);
  bool Taken() const { return snapshot_.descriptor >= 0; }

  // Cuts the old file to the new content's size and clones the new content in; on a failure the
  // snapshot is cloned back and the old size set again. 0 or the error.
  int CloneIn(int oldFile, int newContent, off_t oldSize, off_t newSize);

  // Puts the old content back after a CloneIn that worked (the other screen failed).
  void RollBack(int oldFile, off_t oldSize);

 private:
  void Remove();

  TempFile snapshot_;
};

}  // namespace platform
