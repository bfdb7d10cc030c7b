#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/files/background_close.h"
#include "platform/files/buffered_descriptor.h"
#include "platform/files/device_output.h"
#include "platform/files/direct_sink.h"
#include "platform/files/dos_errors.h"
#include "platform/files/file_attributes.h"
#include "platform/files/file_clone.h"
#include "platform/files/held_place_sink.h"
#include "platform/files/in_place_copy.h"
#include "platform/files/name_replace.h"
#include "platform/files/own_streams.h"
#include "platform/files/path_text.h"
#include "platform/files/temp_files.h"
#include "platform/files/trusted_path.h"
#include "platform/files/write_all.h"
#include "platform/files/write_back_starter.h"
#include "platform/signals/signal_hold.h"
#include "platform/signals/temp_file_registry.h"
#include "util/buffer_sizes.h"

namespace platform {
namespace {

constexpr std::size_t kWriteBackStep = 8 * 1024 * 1024;

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

bool FolderIsWritable(const std::string& folder) {
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

// Where the new content is gathered when the target's own folder takes no new file.
std::string SpareFolder() {
  const char* folder = std::getenv("TMPDIR");
  return (folder != nullptr && *folder != '\0') ? folder : "/tmp";
}

// Renaming the new file over the old one changes nothing a user sees: it can be given the old
// file's owner, group, mode, ACL and extended attributes, and the old file has no other name.
bool RenameKeepsTheFile(int temp, const std::string& tempPath, int old, const std::string& oldPath,
                        const struct stat& oldInfo) {
  if (oldInfo.st_nlink != 1) return false;
  (void)fchown(temp, oldInfo.st_uid, oldInfo.st_gid);
  (void)fchmod(temp, oldInfo.st_mode & 07777);
  if (!CopyAttributesExactly(old, oldPath, temp, tempPath)) return false;
  struct stat made {};
  return fstat(temp, &made) == 0 && made.st_uid == oldInfo.st_uid &&
         made.st_gid == oldInfo.st_gid && (made.st_mode & 07777) == (oldInfo.st_mode & 07777);
}

off_t SizeOf(int descriptor) {
  struct stat info {};
  return fstat(descriptor, &info) == 0 ? info.st_size : -1;
}

// A folder's entries made lasting: a rename in it survives a power cut once this returns.
int SyncFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  const int error = (fsync(descriptor) != 0 && errno != EINVAL) ? errno : 0;
  close(descriptor);
  return error;
}

// The old file, opened for writing at the start, so that a file this user may not write is
// refused before anything is written; -1 with errno set when it cannot be.
int OpenOldFile(const std::string& target) {
  return open(target.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
}

// A regular file's new content, written whole into a temporary file first. When complete it
// takes the old file's place: by a rename when that changes nothing else about the file,
// otherwise by writing it into the existing file.
class ReplacingFile : public ByteSink {
 public:
  // inMemory: the complete new content, kept by the caller until Close, from which a copy in
  // place is written (nothing is read back from the temporary file then).
  // oldObject: a descriptor of the old file kept since its name was checked, let go with it.
  ReplacingFile(std::string shownName, std::string target, HeldDescriptor oldObject,
                Durability durability, std::optional<std::string_view> inMemory = std::nullopt)
      : shownName_(std::move(shownName)),
        target_(std::move(target)),
        oldObject_(std::move(oldObject)),
        durability_(durability),
        inMemory_(inMemory) {}

  // Opens the old file for writing and makes the temporary file for the new content.
  FileStatus Open(LeftoverSweep sweep) {
    struct stat old {};
    const bool exists = stat(target_.c_str(), &old) == 0;
    if (exists) {
      existing_ = OpenOldFile(target_);
      if (existing_ < 0) return FailureOf(errno, FileOperation::kCreate, shownName_);
      oldLinks_ = old.st_nlink;
    }
    const std::string folder = DirectoryOf(target_);
    const bool besideTarget = !exists || FolderIsWritable(folder);
    const std::string tempFolder = besideTarget ? folder : SpareFolder();
    if (sweep == LeftoverSweep::kSweep) RemoveLeftoverTempFiles(tempFolder);
    const FileResult<TempFile> made = CreateTempFile(tempFolder);
    if (!made.Ok()) {
      const int error = made.Failure().systemError;
      if (besideTarget || (error != ENOENT && error != ENOTDIR)) {
        return FailureOf(error, FileOperation::kCreate, shownName_);
      }
      return FailureOf(error, FileOperation::kCreate, shownName_,
                       "temporary folder " + tempFolder + " not found");
    }
    const int temp = made.Value().descriptor;
    tempPath_ = made.Value().path;
    tempBesideTarget_ = besideTarget;
    out_.emplace(temp, shownName_);
    if (!exists) {
      (void)fchmod(temp, 0666 & ~CurrentUmask());
      renames_ = true;
    } else {
      renames_ = besideTarget && RenameKeepsTheFile(temp, tempPath_, existing_, target_, old);
    }
    return {};
  }

  ~ReplacingFile() override {
    writeBack_.reset();  // before the descriptor it starts the disk on is closed
    if (clonedInto_ >= 0) {
      // New content that was cloned in but not completed by Close: the old comes back.
      const EndingSignalsHeld held;
      clone_.RollBack(clonedInto_, oldSize_);
      close(clonedInto_);
    }
    if (existing_ >= 0) {
      room_.GiveBack();  // for content that never came
      close(existing_);
    }
    if (out_) close(out_->Descriptor());
    if (!tempPath_.empty()) Discard();
  }

  FileStatus Write(std::string_view bytes) override {
    Account(std::span(&bytes, 1));
    return out_->Write(bytes);
  }
  FileStatus WriteGathered(std::span<const std::string_view> pieces) override {
    Account(pieces);
    return WriteAccounted(pieces);
  }
  void Account(std::span<const std::string_view> pieces) override {
    for (const std::string_view piece : pieces) checksum_.Add(piece);
  }
  FileStatus WriteAccounted(std::span<const std::string_view> pieces) override {
    if (FileStatus written = out_->WriteGathered(pieces); !written.Ok()) return written;
    for (const std::string_view piece : pieces) unsentToDisk_ += piece.size();
    if (unsentToDisk_ >= kWriteBackStep) StartWriteBack();
    return {};
  }

  FileStatus Reserve() override {
    if (FileStatus flushed = out_->Flush(); !flushed.Ok()) return flushed;
    if (!renames_) return ReserveInExisting();
    return {};
  }

  // Everything that can fail or take time before the new content takes its place: a file that
  // is not renamed is written into the old one now; one that is has its bytes sent to the disk.
  FileStatus Prepare() override {
    if (prepared_) return {};
    if (FileStatus flushed = out_->Flush(); !flushed.Ok()) return flushed;
    prepared_ = true;
    // Everything that takes time comes before the renames: the starts on the disk too, the
    // last one made here.
    writeBack_.reset();
    if (!renames_) return CopyIntoExisting();
    if (durability_ == Durability::kSynced) {
      if (fsync(out_->Descriptor()) != 0) return Failure(FileOperation::kWrite);
    } else {
      StartWriteBackOf(out_->Descriptor());
    }
    return {};
  }

  // The rename alone, so that two files renamed one after the other follow each other directly.
  // A rename the system refuses on a file this user may write (a file bind-mounted into a
  // container, another file system) puts the content into the file itself instead.
  FileStatus TakePlace() override {
    if (FileStatus prepared = Prepare(); !prepared.Ok()) return prepared;
    if (!renames_ || placed_) return {};
    placed_ = true;
    if (rename(tempPath_.c_str(), target_.c_str()) == 0) {
      UnregisterTempFile(tempPath_.c_str());
      tempPath_.clear();
      return {};
    }
    if (existing_ < 0 || (errno != EBUSY && errno != EXDEV)) {
      return Failure(FileOperation::kCreate);
    }
    renames_ = false;
    return CopyIntoExisting();
  }

  bool LeftItsOtherNames() const override { return leftOtherNames_; }
  bool WritableOffThread() const override { return true; }

  FileStatus Close() override {
    if (FileStatus placed = TakePlace(); !placed.Ok()) return placed;
    if (clonedInto_ >= 0) {
      close(clonedInto_);
      clonedInto_ = -1;
    }
    if (!renames_) return {};
    // The temporary file stayed open (and so locked as a live run's) until it had its place.
    writeBack_.reset();
    const int temp = out_->Descriptor();
    out_.reset();
    if (close(temp) != 0) return Failure(FileOperation::kClose);
    ReleaseOldFile();
    if (durability_ == Durability::kSynced) {
      if (const int error = SyncFolder(DirectoryOf(target_)); error != 0) {
        return FailureOf(error, FileOperation::kWrite, shownName_);
      }
    }
    return {};
  }

 private:
  // The failure of the operation that just set errno.
  FileFailure Failure(FileOperation operation) const {
    return FailureOf(errno, operation, shownName_);
  }

  // The disk starts on what is written while the rest is still being made: otherwise putting
  // the file in place waits until the file system has found room for all of it at once. The
  // start is made on a thread of its own while the writing goes on.
  void StartWriteBack() {
    unsentToDisk_ = 0;
    if (!writeBack_) {
      writeBack_.emplace([descriptor = out_->Descriptor()] { StartWriteBackOf(descriptor); });
    }
    writeBack_->Request();
  }
  static void StartWriteBackOf(int descriptor) {
    (void)sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
  }

  // The replaced file has no name left; its blocks are freed while the program goes on, once
  // every descriptor of it is closed.
  void ReleaseOldFile() {
    if (existing_ < 0) return;
    oldFileRelease_.emplace({existing_, oldObject_.Release()});
    existing_ = -1;
  }

  // The room for the new content, taken before the first byte of the old file changes, so that
  // a full disk leaves the old content whole. The size readers see stays the old one.
  FileStatus ReserveInExisting() {
    if (reserved_) return {};
    newSize_ = SizeOf(out_->Descriptor());
    oldSize_ = SizeOf(existing_);
    if (newSize_ < 0 || oldSize_ < 0) return Failure(FileOperation::kWrite);
    // Where the file system clones, the old content is cloned aside instead: overwriting a
    // copy-on-write file needs new room that no reservation keeps.
    if (tempBesideTarget_) {
      const int cloned = clone_.TakeSnapshot(existing_, DirectoryOf(target_));
      if (cloned != 0 && cloned != EOPNOTSUPP) {
        return FailureOf(cloned, FileOperation::kWrite, shownName_);
      }
      if (cloned == 0) {
        reserved_ = true;
        return {};
      }
    }
    if (const int error = room_.Take(existing_, newSize_); error != 0) {
      // A file system without reservations gets the new tail first, taken back on a failure.
      if (error != EOPNOTSUPP && error != ENOSYS) {
        return FailureOf(error, FileOperation::kWrite, shownName_);
      }
      tailFirst_ = newSize_ > oldSize_;
    }
    reserved_ = true;
    return {};
  }

  // Copies the new content's bytes from..to into the same place of the old file.
  int CopyRange(off_t from, off_t to) {
    if (inMemory_) {
      return WriteAt(
          existing_,
          inMemory_->substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
          from);
    }
    return platform::CopyRange(out_->Descriptor(), existing_, from, to);
  }

  // Copies the new content over the old one; 0 or the error. With the room reserved, only a
  // failing disk stops it; without, the new tail comes first, and is taken back on a failure.
  int CopyNewContent() {
    if (tailFirst_) {
      if (const int error = CopyRange(oldSize_, newSize_); error != 0) {
        (void)ftruncate(existing_, oldSize_);
        return error;
      }
    }
    if (const int error = CopyRange(0, std::min(oldSize_, newSize_)); error != 0) return error;
    if (!tailFirst_ && newSize_ > oldSize_) {
      if (const int error = CopyRange(oldSize_, newSize_); error != 0) return error;
    }
    return newSize_ < oldSize_ && ftruncate(existing_, newSize_) != 0 ? errno : 0;
  }

  // The complete content, written over the old one in the file itself. The ending signals wait
  // until it is in, and the file is cut to its new size only then.
  FileStatus CopyIntoExisting() {
    const EndingSignalsHeld held;
    if (FileStatus reserved = ReserveInExisting(); !reserved.Ok()) return reserved;
    // What the file system gives back is what was written, before the old file changes.
    if (!inMemory_) {
      if (const int error = VerifyReadBack(out_->Descriptor(), newSize_, checksum_.Value());
          error != 0) {
        return FailureOf(error, FileOperation::kWrite, shownName_);
      }
    }
    room_ = {};  // from here on the room is the file's
    // From the first change to the old file on, the temporary file is the only whole copy.
    KeepTempFileOnCrash(tempPath_.c_str(), shownName_);
    if (const int error = clone_.Taken()
                              ? clone_.CloneIn(existing_, out_->Descriptor(), oldSize_, newSize_)
                              : CopyNewContent();
        error != 0) {
      return FailureOf(error, FileOperation::kWrite, shownName_);
    }
    // Until Close, a cloned file can still go back to its snapshot (the other screen failed).
    if (clone_.Taken()) clonedInto_ = dup(existing_);
    if (durability_ == Durability::kSynced && fsync(existing_) != 0) {
      return Failure(FileOperation::kWrite);
    }
    struct stat written {};
    leftOtherNames_ = fstat(existing_, &written) == 0 && written.st_nlink < oldLinks_;
    const int existing = existing_;
    existing_ = -1;
    if (close(existing) != 0) return Failure(FileOperation::kClose);
    // The old file is whole again: the copy goes before a held signal can take it for the only
    // one.
    Discard();
    return {};
  }

  void Discard() {
    unlink(tempPath_.c_str());
    UnregisterTempFile(tempPath_.c_str());
    tempPath_.clear();
  }

  std::string shownName_;
  std::string target_;
  HeldDescriptor oldObject_;
  Durability durability_;
  std::optional<std::string_view> inMemory_;
  std::string tempPath_;
  int existing_ = -1;     // the old file, open for writing until the new content is in place
  bool renames_ = false;  // the temporary file takes the old one's place by a rename
  bool reserved_ = false;
  bool prepared_ = false;
  bool placed_ = false;
  bool tempBesideTarget_ = false;
  nlink_t oldLinks_ = 0;  // the old file's names when it was found
  bool leftOtherNames_ = false;
  ReservedRoom room_;       // past the old end, until the content is in
  CloneSwap clone_;         // the old content cloned aside, where the file system clones
  int clonedInto_ = -1;     // the old file with the new content cloned in, until Close
  bool tailFirst_ = false;  // no reservation: the part past the old end is written first
  off_t oldSize_ = 0;
  off_t newSize_ = 0;
  std::size_t unsentToDisk_ = 0;
  ContentChecksum checksum_;  // of every byte written to the temporary file
  std::optional<BufferedDescriptor> out_;
  std::optional<WriteBackStarter> writeBack_;      // once a step of the file is written
  std::optional<BackgroundClose> oldFileRelease_;  // declared last: joined first
};

}  // namespace

namespace {

FileResult<std::unique_ptr<ByteSink>> OpenReplacement(
    std::string path, Durability durability, LeftoverSweep sweep,
    std::optional<std::string_view> inMemory = std::nullopt) {
  if (const auto stream = OwnStreamDescriptor(path)) return StreamBytes(*stream, path);
  // A name the system cannot take, or a link the rule refuses, fails here, before anything is
  // written. The file is then reached through the folder that was checked.
  FileResult<TrustedName> place = ResolveTrusted(path, FileOperation::kCreate);
  if (!place.Ok()) return place.Failure();
  if (place.Value().Exists()) {
    const struct stat& old = place.Value().Info();
    if (S_ISDIR(old.st_mode)) return FailureOf(EISDIR, FileOperation::kCreate, path);
    if (!S_ISREG(old.st_mode)) {
      FileResult<HeldDescriptor> device = OpenDeviceForWriting(place.Value(), path);
      if (!device.Ok()) return device.Failure();
      return std::make_unique<DirectSink>(device.Value().Release(), path, true);
    }
  }
  std::string reachingName = place.Value().ReachingName();
  auto file = std::make_unique<ReplacingFile>(path, std::move(reachingName),
                                              place.Value().TakeObject(), durability, inMemory);
  if (const FileStatus opened = file->Open(sweep); !opened.Ok()) return opened.Failure();
  return std::make_unique<HeldPlaceSink>(std::move(place.Value()), std::move(file));
}

}  // namespace

FileResult<std::unique_ptr<ByteSink>> ReplaceFile(std::string path, Durability durability,
                                                  LeftoverSweep sweep) {
  return OpenReplacement(std::move(path), durability, sweep);
}

FileStatus ReplaceFileWithBytes(const std::string& path, std::string_view bytes) {
  FileResult<std::unique_ptr<ByteSink>> file =
      OpenReplacement(path, Durability::kSynced, LeftoverSweep::kSweep, bytes);
  if (!file.Ok()) return file.Failure();
  if (FileStatus written = file.Value()->Write(bytes); !written.Ok()) return written;
  return file.Value()->Close();
}

FileStatus WriteFileUnderName(const std::string& path, std::string_view bytes,
                              LeftoverSweep sweep) {
  FileResult<std::unique_ptr<ByteSink>> file = ReplaceUnderName(path, sweep);
  if (!file.Ok()) return file.Failure();
  if (FileStatus written = file.Value()->Write(bytes); !written.Ok()) return written;
  return file.Value()->Close();
}

std::unique_ptr<ByteSink> StreamBytes(int descriptor, std::string name) {
  return std::make_unique<DirectSink>(descriptor, std::move(name), false);
}

std::unique_ptr<ByteSink> StandardOutputBytes() {
  return StreamBytes(STDOUT_FILENO, "standard output");
}

}  // namespace platform
