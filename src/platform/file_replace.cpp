#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/buffered_descriptor.h"
#include "platform/direct_sink.h"
#include "platform/dos_errors.h"
#include "platform/path_text.h"
#include "platform/temp_file_registry.h"

namespace platform {
namespace {

int CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<int>(mask);
}

// A regular file written into a temporary file beside it and renamed over it when complete.
class ReplacingFile : public ByteSink {
 public:
  ReplacingFile(std::string shownName, std::string target, const struct stat* old)
      : shownName_(std::move(shownName)), target_(std::move(target)) {
    std::string pattern = DirectoryOf(target_) + "/.tidewell-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) FailFileOperation(errno, FileOperation::kCreate, shownName_);
    tempPath_ = pattern;
    RegisterTempFile(tempPath_.c_str());
    if (old != nullptr) {
      fchmod(descriptor, old->st_mode & 07777);
      if (geteuid() == 0) (void)fchown(descriptor, old->st_uid, old->st_gid);
    } else {
      fchmod(descriptor, static_cast<mode_t>(0666 & ~CurrentUmask()));
    }
    out_.emplace(descriptor, shownName_);
  }

  ~ReplacingFile() override {
    if (out_) close(out_->Descriptor());
    if (!tempPath_.empty()) Discard();
  }

  void Write(std::string_view bytes) override { out_->Write(bytes); }
  void WriteGathered(std::span<const std::string_view> pieces) override {
    out_->WriteGathered(pieces);
  }

  void Close() override {
    out_->Flush();
    const int descriptor = out_->Descriptor();
    out_.reset();
    if (close(descriptor) != 0) FailFileOperation(errno, FileOperation::kClose, shownName_);
    if (rename(tempPath_.c_str(), target_.c_str()) != 0) {
      FailFileOperation(errno, FileOperation::kCreate, shownName_);
    }
    UnregisterTempFile(tempPath_.c_str());
    tempPath_.clear();
  }

 private:
  void Discard() {
    unlink(tempPath_.c_str());
    UnregisterTempFile(tempPath_.c_str());
    tempPath_.clear();
  }

  std::string shownName_;
  std::string target_;
  std::string tempPath_;
  std::optional<BufferedDescriptor> out_;
};

// The file a name stands for: the end of a chain of symbolic links, so that the link stays.
std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) return current;
    std::string next(target, static_cast<std::size_t>(length));
    current = (next.front() == '/') ? next : DirectoryOf(current) + "/" + next;
  }
  return current;
}

}  // namespace

std::unique_ptr<ByteSink> ReplaceFile(std::string path) {
  const std::string target = ResolveLinks(path);
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) FailFileOperation(EISDIR, FileOperation::kCreate, path);
    if (!S_ISREG(old.st_mode)) {
      const int descriptor = open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY);
      if (descriptor < 0) FailFileOperation(errno, FileOperation::kCreate, path);
      return std::make_unique<DirectSink>(descriptor, path, true);
    }
    if (access(target.c_str(), W_OK) != 0) FailFileOperation(errno, FileOperation::kCreate, path);
    return std::make_unique<ReplacingFile>(path, target, &old);
  }
  return std::make_unique<ReplacingFile>(path, target, nullptr);
}

std::unique_ptr<ByteSink> StandardOutputBytes() {
  return std::make_unique<DirectSink>(STDOUT_FILENO, "standard output", false);
}

}  // namespace platform
