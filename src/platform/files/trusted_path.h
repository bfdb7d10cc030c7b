#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/files/dos_errors.h"
#include "platform/files/file_result.h"
#include "platform/files/held_descriptor.h"

// The one rule for every name the program opens, reads or writes. A folder that others may
// write (a board's folder, writable by the BBS group while root runs the nightly CREATE) must
// not let them steer the run to another file, so a symbolic link is followed only when it
// belongs to the running user, to root, to the owner of the folder that holds it, or to the
// owner of the file it points to (for a file that is not there yet, of the folder that would
// hold it). The rule holds at every step of a chain of links and for links among the folders
// of the path. The name is resolved a part at a time through descriptors, and the file is then
// opened (or made, or renamed onto) through those very descriptors, so that a link swapped in
// after the check changes nothing.
namespace platform {

// Where a name leads: the folder that holds the last entry, the entry's name there, and the
// object itself when there is one (never a link).
class TrustedName {
 public:
  TrustedName() = default;
  TrustedName(HeldDescriptor folder, std::string entry, HeldDescriptor object,
              const struct stat& info)
      : folder_(std::move(folder)),
        entry_(std::move(entry)),
        object_(std::move(object)),
        info_(info) {}

  bool Exists() const { return object_.Valid(); }
  // What is there; only where Exists().
  const struct stat& Info() const { return info_; }
  // The owner of what is there, or of the folder that would hold a new file.
  uid_t Owner() const;

  // Opens the object that was checked, as open(2) would with these flags; where nothing was
  // there and the flags hold O_CREAT, makes the file in the folder that was checked (a link
  // put there in the meantime is refused, never followed). -1 with errno on failure.
  int Open(int flags, mode_t mode = 0666) const;

  // A second descriptor of the object (O_PATH); invalid where nothing is there.
  HeldDescriptor DuplicateObject() const;
  // Hands over the object's descriptor where the entry is reached through its folder, so that
  // the caller decides when the object is let go (a replaced file's blocks are freed when its
  // last descriptor closes); invalid where nothing is there or the object is its own name.
  HeldDescriptor TakeObject();

  // A name that reaches the entry through the held folder descriptor (valid while this
  // object lives), for code that works with names: what it makes, opens or renames there is
  // in the folder that was checked.
  std::string ReachingName() const;
  // The same for the folder.
  std::string ReachingFolder() const;
  // A name that reaches the object itself (a folder, for one to make files in).
  std::string ReachingObject() const;

 private:
  HeldDescriptor folder_;  // the folder of the entry; none when a system link gave the object
  std::string entry_;
  HeldDescriptor object_;  // O_PATH, or none when nothing is there
  struct stat info_ {};
};

// Resolves the name under the rule. A refused link fails with access denied, the report
// naming the link and its owner; other failures as the system reports them (for the report,
// the operation the caller means to do).
FileResult<TrustedName> ResolveTrusted(std::string_view path, FileOperation operation);

// Resolves and opens in one step; the failure names the path.
FileResult<HeldDescriptor> OpenTrusted(std::string_view path, int flags, FileOperation operation,
                                       mode_t mode = 0666);

// True when the failure is a link that the rule refused.
bool IsRefusedLink(const FileFailure& failure);

}  // namespace platform
