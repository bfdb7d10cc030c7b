/*
 * Streams new content into a temporary file in the target's folder and renames it over the target
 * as the last step of a successful write. ReplaceUnderName finds and checks the folder, makes the
 * temporary file there and hands both to a NameReplacingFile, whose writes go through a buffered
 * descriptor. Its tempPath_ tells how far things stand: while it is set the destructor removes the
 * file, and Close empties it once the rename has succeeded.
 */
#include "platform/files/name_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files/buffered_descriptor.h"
#include "platform/files/dos_errors.h"
#include "platform/files/file_replace.h"
#include "platform/files/path_text.h"
#include "platform/files/temp_files.h"
#include "platform/files/trusted_path.h"
#include "platform/signals/temp_file_registry.h"

namespace platform {
namespace {

// The mask can be read only by setting it, so it is zero for the whole process between the two
// calls. With a mask of 022, the 0666 asked for below becomes 0644.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// The last part of a name: what the new file is called in its folder.
std::string EntryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class NameReplacingFile : public ByteSink {
 public:
  NameReplacingFile(std::string path, TrustedName folder, TempFile temp)
      : path_(std::move(path)),
        folder_(std::move(folder)),
        tempPath_(std::move(temp.path)),
        out_(std::in_place, temp.descriptor, path_) {}

  // After a successful rename both conditions are false and nothing is done. When Close was not
  // called, or failed before the rename, the temporary file goes and the target keeps its old
  // content.
  ~NameReplacingFile() override {
    if (out_) close(out_->Descriptor());
    if (!tempPath_.empty()) {
      unlink(tempPath_.c_str());
      UnregisterTempFile(tempPath_.c_str());
    }
  }

  FileStatus Write(std::string_view bytes) override { return out_->Write(bytes); }
  FileStatus WriteGathered(std::span<const std::string_view> pieces) override {
    return out_->WriteGathered(pieces);
  }

  // The order matters: buffered bytes must be in the file before it takes the name, and the
  // descriptor stays open until after the rename because it holds the lock that keeps a sweep by
  // another run away.
  FileStatus Close() override {
    if (FileStatus flushed = out_->Flush(); !flushed.Ok()) return flushed;
    // Goes through the held folder descriptor, so the rename lands in the folder that was checked
    // even if its path has since come to mean another.
    const std::string target = folder_.ReachingObject() + "/" + EntryOf(path_);
    if (rename(tempPath_.c_str(), target.c_str()) != 0) {
      return FailureOf(errno, FileOperation::kCreate, path_);
    }
    UnregisterTempFile(tempPath_.c_str());
    tempPath_.clear();
    // Taken out before the reset, so that the destructor does not close the same number again,
    // even when the close below fails.
    const int descriptor = out_->Descriptor();
    out_.reset();
    // The new file already stands under the name here: a failure is reported, but the old content
    // is not brought back.
    if (close(descriptor) != 0) return FailureOf(errno, FileOperation::kClose, path_);
    return {};
  }

 private:
  // Must stay declared before out_, which is constructed from it.
  std::string path_;
  TrustedName folder_;
  std::string tempPath_;
  std::optional<BufferedDescriptor> out_;
};

}  // namespace

FileResult<std::unique_ptr<ByteSink>> ReplaceUnderName(const std::string& path,
                                                       LeftoverSweep sweep) {
  FileResult<TrustedName> folder = ResolveTrusted(DirectoryOf(path), FileOperation::kCreate);
  if (!folder.Ok()) {
    // A refused link keeps its own report, which tells the link and its owner; other failures are
    // reported under the file's full path instead of its folder's.
    if (IsRefusedLink(folder.Failure())) return folder.Failure();
    return FailureOf(folder.Failure().systemError, FileOperation::kCreate, path);
  }
  if (!folder.Value().Exists()) return FailureOf(ENOENT, FileOperation::kCreate, path);
  if (!S_ISDIR(folder.Value().Info().st_mode)) {
    return FailureOf(ENOTDIR, FileOperation::kCreate, path);
  }
  const std::string reached = folder.Value().ReachingObject();
  if (sweep == LeftoverSweep::kSweep) RemoveLeftoverTempFiles(reached);
  FileResult<TempFile> made = CreateTempFile(reached);
  if (!made.Ok()) return FailureOf(made.Failure().systemError, FileOperation::kCreate, path);
  (void)fchmod(made.Value().descriptor, 0666 & ~CurrentUmask());
  return std::make_unique<NameReplacingFile>(path, std::move(folder.Value()),
                                             std::move(made.Value()));
}

}  // namespace platform
