/*
 * Reads DOS text files line by line, reads, replaces and appends to whole files, and maps system
 * errors to DOS error numbers. ReplaceFile follows links, then hands out a ByteSink: a
 * ReplacingFile for a regular or new file, a DirectSink for a device or pipe. Both collect their
 * output in a BufferedDescriptor and need Close at the end, since their destructors drop what is
 * still buffered. TextFileReader works on one refillable buffer: Peek calls Fill when it is used
 * up, and AtEnd and TakeLine build on Peek. Failures travel either as a RunError thrown by
 * FailFileOperation or as a returned number or bool.
 */
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/run_error.h"
#include "platform/temp_file_registry.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

// "news/a.txt" gives "news", "/a.txt" gives "/", and a bare "a.txt" gives ".", so the result can
// always be put before a slash and a name.
std::string DirectoryOf(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Writes everything, going on after interrupted or partial writes.
bool WriteAll(int descriptor, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes all pieces with as few gathered writes as the system allows, going on after
// interrupted or partial writes.
bool WriteAllGathered(int descriptor, std::span<const std::string_view> pieces, int& error) {
  std::array<iovec, IOV_MAX> vectors;
  while (!pieces.empty()) {
    // One writev call takes at most IOV_MAX pieces, so a longer list goes out in rounds of that
    // size.
    const std::size_t count = std::min(pieces.size(), vectors.size());
    for (std::size_t i = 0; i < count; ++i) {
      vectors[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
    }
    std::size_t first = 0;
    while (first < count) {
      const ssize_t written =
          writev(descriptor, vectors.data() + first, static_cast<int>(count - first));
      if (written < 0) {
        if (errno == EINTR) continue;
        error = errno;
        return false;
      }
      auto left = static_cast<std::size_t>(written);
      while (first < count && left >= vectors[first].iov_len) left -= vectors[first++].iov_len;
      // A write can end inside a piece. With pieces of 10, 20 and 30 bytes and 15 written, the
      // first is passed over and 5 bytes remain, so the second now starts 5 bytes in with 15 to
      // go. Empty pieces are passed over by the loop above.
      if (first < count) {
        vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + left;
        vectors[first].iov_len -= left;
      }
    }
    pieces = pieces.subspan(count);
  }
  return true;
}

int CurrentUmask() {
  // The mask can be read only by setting it, so the second call puts the old one back at once.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<int>(mask);
}

// Collects bytes and writes them to a descriptor in large pieces.
class BufferedDescriptor {
 public:
  // The descriptor stays the caller's to close, and nothing is flushed on destruction: a Flush has
  // to come last.
  BufferedDescriptor(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {
    buffer_.reserve(kBufferSize);
  }

  void Write(std::string_view bytes) {
    // With 60000 bytes held, 6000 more would make 66000, over the 65536 allowed, so the held bytes
    // go out first and the new ones start the next load.
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    // A piece as large as the whole buffer skips the copy. Nothing held can be overtaken by it,
    // because any held byte would have pushed the sum over the limit and caused the flush above.
    if (bytes.size() >= kBufferSize) {
      Send(bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  void Flush() {
    Send(buffer_);
    buffer_.clear();
  }

  void WriteGathered(std::span<const std::string_view> pieces) {
    // The collected bytes were written earlier by the caller, so they have to reach the descriptor
    // before the pieces.
    Flush();
    int error = 0;
    if (!WriteAllGathered(descriptor_, pieces, error)) {
      FailFileOperation(error, FileOperation::kWrite, name_);
    }
  }

  int Descriptor() const { return descriptor_; }
  const std::string& Name() const { return name_; }

 private:
  void Send(std::string_view bytes) {
    int error = 0;
    if (!WriteAll(descriptor_, bytes, error))
      FailFileOperation(error, FileOperation::kWrite, name_);
  }

  int descriptor_;
  std::string name_;
  std::string buffer_;
};

// A regular file written into a temporary file beside it and renamed over it when complete.
class ReplacingFile : public ByteSink {
 public:
  ReplacingFile(std::string shownName, std::string target, const struct stat* old)
      : shownName_(std::move(shownName)), target_(std::move(target)) {
    // The temporary file lies in the target's own folder because rename cannot cross from one file
    // system to another.
    std::string pattern = DirectoryOf(target_) + "/.tidewell-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) FailFileOperation(errno, FileOperation::kCreate, shownName_);
    tempPath_ = pattern;
    RegisterTempFile(tempPath_.c_str());
    // mkstemp makes the file readable and writable by its owner only, so the mode is set here: the
    // old file's, or for a new file the usual default.
    if (old != nullptr) {
      fchmod(descriptor, old->st_mode & 07777);
      // Giving a file to another owner generally takes root, so other users don't try.
      if (geteuid() == 0) (void)fchown(descriptor, old->st_uid, old->st_gid);
    } else {
      // fchmod pays no heed to the umask, so it is taken off by hand: with a umask of 022, 0666
      // becomes 0644.
      fchmod(descriptor, static_cast<mode_t>(0666 & ~CurrentUmask()));
    }
    out_.emplace(descriptor, shownName_);
  }

  // A temporary name still set means that Close did not run to its end: the unfinished file is
  // removed and the target keeps its old content.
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
    // Emptied before the close, so that the destructor doesn't close the same descriptor again
    // when the close fails and throws.
    out_.reset();
    if (close(descriptor) != 0) FailFileOperation(errno, FileOperation::kClose, shownName_);
    // Only after flush and close have both succeeded does the new file take the target's name;
    // rename swaps it in one step, so a reader finds either the old content or the new.
    if (rename(tempPath_.c_str(), target_.c_str()) != 0) {
      FailFileOperation(errno, FileOperation::kCreate, shownName_);
    }
    UnregisterTempFile(tempPath_.c_str());
    // The empty name tells the destructor that there is nothing left to remove.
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

// A descriptor written as it is: a device, a pipe or the standard output stream.
class DirectSink : public ByteSink {
 public:
  DirectSink(int descriptor, std::string name, bool closeAtEnd)
      : out_(descriptor, std::move(name)), closeAtEnd_(closeAtEnd) {}
  ~DirectSink() override {
    if (closeAtEnd_ && !closed_) close(out_.Descriptor());
  }
  void Write(std::string_view bytes) override { out_.Write(bytes); }
  void WriteGathered(std::span<const std::string_view> pieces) override {
    out_.WriteGathered(pieces);
  }
  void Close() override {
    out_.Flush();
    // Set before the close, so that a close that fails and throws is not repeated by the
    // destructor. If Flush throws, it is still false and the destructor closes the descriptor.
    closed_ = true;
    if (closeAtEnd_ && close(out_.Descriptor()) != 0) {
      FailFileOperation(errno, FileOperation::kClose, out_.Name());
    }
  }

 private:
  BufferedDescriptor out_;
  bool closeAtEnd_;
  bool closed_ = false;
};

// The file a name stands for: the end of a chain of symbolic links, so that the link stays.
std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  // The limit ends a circle of links; after 40 steps the name reached so far is returned. A link
  // to a missing file gives that file's name, which can then be created.
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info {};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) return current;
    // readlink puts no zero at the end, so the length sets where the name stops.
    std::string next(target, static_cast<std::size_t>(length));
    // A relative target counts from the folder of the link itself: "news/today" pointing to
    // "mon.txt" gives "news/mon.txt".
    current = (next.front() == '/') ? next : DirectoryOf(current) + "/" + next;
  }
  return current;
}

}  // namespace

int DosErrorFor(int systemError, FileOperation operation, std::string_view path) {
  switch (systemError) {
    case ENOENT:
      // ENOENT doesn't say which part of the path is missing. When the folder is there, it is the
      // file that is not found; otherwise, and for operations other than opening for reading, the
      // path is blamed.
      if (operation == FileOperation::kOpenForReading && IsDirectory(DirectoryOf(path))) {
        return kFileNotFound;
      }
      return kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EEXIST:
      return kAccessDenied;
    default:
      // Errors without a DOS counterpart above become a disk error, told apart only by the
      // direction of the transfer.
      return (operation == FileOperation::kOpenForReading || operation == FileOperation::kRead)
                 ? kDiskReadError
                 : kDiskWriteError;
  }
}

void FailFileOperation(int systemError, FileOperation operation, std::string_view path) {
  throw RunError(DosErrorFor(systemError, operation, path), path);
}

bool OpensForReadingAndWriting(std::string_view path) {
  if (path.empty()) return false;
  return CheckReadingAndWriting(path).dosError == 0;
}

ReadWriteCheck CheckReadingAndWriting(std::string_view path) {
  const std::string name(path);
  // O_NONBLOCK keeps the open from waiting on a device, and O_NOCTTY keeps a terminal from
  // becoming the program's controlling one.
  const int descriptor = open(name.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) {
    // Saved first, because DosErrorFor may call stat, which can change errno.
    const int error = errno;
    return {error != ENOENT, DosErrorFor(error, FileOperation::kOpenForReading, path)};
  }
  if (close(descriptor) != 0) return {true, DosErrorFor(errno, FileOperation::kClose, path)};
  return {true, 0};
}

int ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOCTTY);
  if (descriptor < 0) return DosErrorFor(errno, FileOperation::kOpenForReading, path);
  int error = 0;
  struct stat info {};
  // A folder opens for reading without an error and would fail only at the first read, so it is
  // caught here and the loop is not entered.
  if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
  std::vector<char> buffer(error == 0 ? kBufferSize : 0);
  while (error == 0) {
    const ssize_t got = read(descriptor, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  close(descriptor);
  if (error == 0) return 0;
  // After a failed read the caller gets no partial content, only the error number.
  bytes.clear();
  return DosErrorFor(error, error == EISDIR ? FileOperation::kOpenForReading : FileOperation::kRead,
                     path);
}

bool FolderOfNameExists(std::string_view path) {
  return IsDirectory(DirectoryOf(path));
}

// An exact match wins at once. Otherwise the smallest name in byte order is taken: for "news.txt",
// "NEWS.TXT" comes before "News.txt". Without a match, or when the folder can't be read, the name
// comes back unchanged. Only the current folder is searched.
std::string FindNameIgnoringCase(std::string_view name) {
  const std::string wanted(name);
  DIR* directory = opendir(".");
  if (directory == nullptr) return wanted;
  std::string found;
  while (const dirent* entry = readdir(directory)) {
    if (wanted == entry->d_name) {
      found = wanted;
      break;
    }
    // Of several names that differ only in case, the same one on every run.
    if (strcasecmp(wanted.c_str(), entry->d_name) == 0 &&
        (found.empty() || found > entry->d_name)) {
      found = entry->d_name;
    }
  }
  closedir(directory);
  return found.empty() ? wanted : found;
}

TextFileReader::TextFileReader(std::string path) : path_(std::move(path)) {
  descriptor_ = open(path_.c_str(), O_RDONLY | O_NOCTTY);
  if (descriptor_ < 0) FailFileOperation(errno, FileOperation::kOpenForReading, path_);
  struct stat info {};
  if (fstat(descriptor_, &info) == 0 && S_ISDIR(info.st_mode)) {
    // The destructor doesn't run for an object whose constructor throws, so the descriptor is
    // closed here.
    close(descriptor_);
    descriptor_ = -1;
    FailFileOperation(EISDIR, FileOperation::kOpenForReading, path_);
  }
  buffer_.resize(kBufferSize);
}

TextFileReader::~TextFileReader() {
  if (descriptor_ >= 0) close(descriptor_);
}

// Overwrites the buffer, so it may be called only when every byte in it has been used. Once the
// end is seen, physicalEnd_ stops further reads and the buffer stays empty.
void TextFileReader::Fill() {
  position_ = 0;
  filled_ = 0;
  while (!physicalEnd_) {
    const ssize_t got = read(descriptor_, buffer_.data(), buffer_.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      FailFileOperation(errno, FileOperation::kRead, path_);
    }
    if (got == 0) physicalEnd_ = true;
    filled_ = static_cast<std::size_t>(got);
    return;
  }
}

int TextFileReader::Peek() {
  if (position_ == filled_) Fill();
  if (position_ == filled_) return -1;
  // Without the cast, byte 255 could come out as -1 and pass for the end of the file.
  return static_cast<unsigned char>(buffer_[position_]);
}

bool TextFileReader::AtEnd() {
  // The mark is looked at but not consumed, so the answer stays true however often it is asked.
  const int next = Peek();
  return next < 0 || next == kEndOfFileMark;
}

namespace {

bool IsLineStop(char ch) {
  return ch == '\r' || ch == '\n' || ch == static_cast<char>(TextFileReader::kEndOfFileMark);
}

// Sixteen bytes compared at once (the compiler's vector extension, plain SSE2 on x86-64).
using ByteBlock = unsigned char __attribute__((vector_size(16)));

// The first line end (CR or LF) or end-of-file mark in the bytes, or their end. News lines are
// short and every one is scanned, so the bytes are looked at sixteen at a time.
const char* FindLineStop(const char* from, const char* to) {
  constexpr std::size_t kBlock = sizeof(ByteBlock);
  while (static_cast<std::size_t>(to - from) >= kBlock) {
    ByteBlock bytes;
    std::memcpy(&bytes, from, kBlock);
    // Each byte of the result is 0xFF where the input byte matches one of the three and 0
    // elsewhere.
    const ByteBlock hits = (bytes == '\r') | (bytes == '\n') |
                           (bytes == static_cast<unsigned char>(TextFileReader::kEndOfFileMark));
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, kBlock);
    // A hit somewhere in the block is enough to stop; the byte loop below finds its place. With a
    // line feed at offset 20 of 40, the block 0 to 15 is passed and the loop walks from 16 to 20.
    // It also covers a tail shorter than a block.
    if ((halves[0] | halves[1]) != 0) break;
    from += kBlock;
  }
  while (from < to && !IsLineStop(*from)) ++from;
  return from;
}

}  // namespace

// Returns the number of bytes stored, with no zero added. Of a 100-byte line and a capacity of 80,
// the first 80 are kept and 20 skipped. An empty line and the end of the file both give 0; AtEnd
// tells them apart.
std::size_t TextFileReader::TakeLine(char* into, std::size_t capacity) {
  // The line's bytes up to its end, byte 26 or the capacity, taken a buffer at a time.
  std::size_t taken = 0;
  while (taken < capacity && Peek() >= 0) {
    const char* begin = buffer_.data() + position_;
    const std::size_t room = std::min(capacity - taken, filled_ - position_);
    const char* stop = FindLineStop(begin, begin + room);
    const auto kept = static_cast<std::size_t>(stop - begin);
    std::copy(begin, stop, into + taken);
    taken += kept;
    position_ += kept;
    // Fewer bytes than there was room for means a line stop was found; otherwise the buffer or the
    // capacity ran out and the loop condition decides.
    if (kept < room) break;
  }
  // The rest of the line, up to and including its end; byte 26 stays unread.
  while (Peek() >= 0) {
    const char* begin = buffer_.data() + position_;
    // Mostly the line end is next: no search then.
    const char* stop = IsLineStop(*begin) ? begin : FindLineStop(begin, buffer_.data() + filled_);
    position_ += static_cast<std::size_t>(stop - begin);
    // No stop in this buffer: stop points past the filled bytes and must not be read, so Peek
    // fetches the next load first.
    if (position_ == filled_) continue;
    const char end = *stop;
    if (end == static_cast<char>(kEndOfFileMark)) break;
    Skip();
    // CR LF counts as one line end. The LF may lie in the next load, which Peek then brings in.
    if (end == '\r' && Peek() == '\n') Skip();
    break;
  }
  return taken;
}

std::unique_ptr<ByteSink> ReplaceFile(std::string path) {
  const std::string target = ResolveLinks(path);
  struct stat old {};
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) FailFileOperation(EISDIR, FileOperation::kCreate, path);
    // A rename would put a regular file in the place of a device or pipe, so these are opened and
    // written directly.
    if (!S_ISREG(old.st_mode)) {
      const int descriptor = open(target.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY);
      if (descriptor < 0) FailFileOperation(errno, FileOperation::kCreate, path);
      return std::make_unique<DirectSink>(descriptor, path, true);
    }
    // Rename asks for write permission on the folder, not on the file, so without this check a
    // read-only file would be replaced.
    if (access(target.c_str(), W_OK) != 0) FailFileOperation(errno, FileOperation::kCreate, path);
    return std::make_unique<ReplacingFile>(path, target, &old);
  }
  return std::make_unique<ReplacingFile>(path, target, nullptr);
}

std::unique_ptr<ByteSink> StandardOutputBytes() {
  // The stream is not closed at the end, so the program can go on using it.
  return std::make_unique<DirectSink>(STDOUT_FILENO, "standard output", false);
}

bool AppendToFile(std::string_view path, std::string_view bytes) {
  const std::string name(path);
  const int descriptor = open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY, 0666);
  if (descriptor < 0) return false;
  int error = 0;
  const bool written = WriteAll(descriptor, bytes, error);
  // The close comes first in the expression so that it also runs after a failed write.
  return (close(descriptor) == 0) && written;
}

std::string CurrentDirectory() {
  char path[PATH_MAX];
  // An empty result stands for failure.
  if (getcwd(path, sizeof path) == nullptr) return {};
  return path;
}

bool ChangeDirectory(std::string_view path) {
  const std::string name(path);
  return chdir(name.c_str()) == 0;
}

}  // namespace platform
