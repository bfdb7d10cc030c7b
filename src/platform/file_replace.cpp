#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/buffered_descriptor.h"
#include "platform/direct_sink.h"
#include "platform/dos_errors.h"
#include "platform/own_streams.h"
#include "platform/path_text.h"
#include "platform/temp_file_registry.h"
#include "platform/temp_files.h"
#include "platform/write_all.h"
#include "util/buffer_sizes.h"

namespace platform {
namespace {

constexpr std::size_t kCopyBufferSize = util::kFileBufferSize;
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
// file's owner, group and mode, and the old file has no other name.
bool RenameKeepsTheFile(int temp, const struct stat& old) {
  if (old.st_nlink != 1) return false;
  (void)fchown(temp, old.st_uid, old.st_gid);
  (void)fchmod(temp, old.st_mode & 07777);
  struct stat made {};
  return fstat(temp, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid &&
         (made.st_mode & 07777) == (old.st_mode & 07777);
}

// A regular file's new content, written whole into a temporary file first. When complete it
// takes the old file's place: by a rename when that changes nothing else about the file,
// otherwise by writing it into the existing file (opened at the start, so that a file this
// user may not write is refused before anything is written).
class ReplacingFile : public ByteSink {
 public:
  ReplacingFile(std::string shownName, std::string target, LeftoverSweep sweep)
      : shownName_(std::move(shownName)), target_(std::move(target)) {
    struct stat old {};
    const bool exists = stat(target_.c_str(), &old) == 0;
    if (exists) {
      existing_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
      if (existing_ < 0) Fail(FileOperation::kCreate);
    }
    const std::string folder = DirectoryOf(target_);
    const bool besideTarget = !exists || FolderIsWritable(folder);
    const std::string tempFolder = besideTarget ? folder : SpareFolder();
    if (sweep == LeftoverSweep::kSweep) RemoveLeftoverTempFiles(tempFolder);
    const int temp = CreateTempFile(tempFolder, tempPath_);
    if (temp < 0) Fail(FileOperation::kCreate);
    out_.emplace(temp, shownName_);
    if (!exists) {
      (void)fchmod(temp, 0666 & ~CurrentUmask());
    } else if (besideTarget && RenameKeepsTheFile(temp, old)) {
      close(existing_);
      existing_ = -1;
    }
  }

  ~ReplacingFile() override {
    if (existing_ >= 0) close(existing_);
    if (out_) close(out_->Descriptor());
    if (!tempPath_.empty()) Discard();
  }

  void Write(std::string_view bytes) override { out_->Write(bytes); }
  void WriteGathered(std::span<const std::string_view> pieces) override {
    out_->WriteGathered(pieces);
    for (const std::string_view piece : pieces) unsentToDisk_ += piece.size();
    if (unsentToDisk_ >= kWriteBackStep) StartWriteBack();
  }

  void Close() override {
    out_->Flush();
    if (existing_ >= 0) {
      CopyIntoExisting();
      return;
    }
    const int temp = out_->Descriptor();
    StartWriteBack();
    out_.reset();
    if (close(temp) != 0) Fail(FileOperation::kClose);
    if (rename(tempPath_.c_str(), target_.c_str()) != 0) Fail(FileOperation::kCreate);
    UnregisterTempFile(tempPath_.c_str());
    tempPath_.clear();
  }

 private:
  [[noreturn]] void Fail(FileOperation operation) const {
    FailFileOperation(errno, operation, shownName_);
  }

  // The complete content, written over the old one in the file itself.
  void CopyIntoExisting() {
    const int temp = out_->Descriptor();
    if (lseek(temp, 0, SEEK_SET) != 0) Fail(FileOperation::kRead);
    // From the first change to the old file on, the temporary file is the only whole copy.
    KeepTempFileOnCrash(tempPath_.c_str(), shownName_);
    if (ftruncate(existing_, 0) != 0) Fail(FileOperation::kWrite);
    std::array<char, kCopyBufferSize> buffer;
    for (;;) {
      const ssize_t got = read(temp, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail(FileOperation::kWrite);
      if (got == 0) break;
      const int error = WriteAll(existing_, std::string_view(buffer.data(), std::size_t(got)));
      if (error != 0) FailFileOperation(error, FileOperation::kWrite, shownName_);
    }
    const int existing = existing_;
    existing_ = -1;
    if (close(existing) != 0) Fail(FileOperation::kClose);
  }

  // The disk starts on what is written while the rest is still being made: otherwise putting
  // the file in place waits until the file system has found room for all of it at once.
  void StartWriteBack() {
    unsentToDisk_ = 0;
    (void)sync_file_range(out_->Descriptor(), 0, 0, SYNC_FILE_RANGE_WRITE);
  }

  void Discard() {
    unlink(tempPath_.c_str());
    UnregisterTempFile(tempPath_.c_str());
    tempPath_.clear();
  }

  std::string shownName_;
  std::string target_;
  std::string tempPath_;
  int existing_ = -1;  // the old file, while its content is to be written in place
  std::size_t unsentToDisk_ = 0;
  std::optional<BufferedDescriptor> out_;
};

}  // namespace

std::unique_ptr<ByteSink> ReplaceFile(std::string path, LeftoverSweep sweep) {
  if (const auto stream = OwnStreamDescriptor(path)) return StreamBytes(*stream, path);
  const std::string target = ResolveLinks(path);
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) FailFileOperation(EISDIR, FileOperation::kCreate, path);
    if (!S_ISREG(old.st_mode)) {
      const int descriptor = open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
      if (descriptor < 0) FailFileOperation(errno, FileOperation::kCreate, path);
      return std::make_unique<DirectSink>(descriptor, path, true);
    }
  }
  return std::make_unique<ReplacingFile>(path, target, sweep);
}

std::unique_ptr<ByteSink> StreamBytes(int descriptor, std::string name) {
  return std::make_unique<DirectSink>(descriptor, std::move(name), false);
}

std::unique_ptr<ByteSink> StandardOutputBytes() {
  return StreamBytes(STDOUT_FILENO, "standard output");
}

}  // namespace platform
