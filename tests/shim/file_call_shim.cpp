// A library that tests preload into the built program to see and steer its file calls, which no
// file system on a test machine does on its own. Set by the environment:
//   TIDEWELL_SHIM_LOG          a file that gets one line per call named in TIDEWELL_SHIM_CALLS
//                              ("fsync PATH", "rename FROM TO", "close PATH" ...; a failed call
//                              ends its line with " -> ERRNO")
//   TIDEWELL_SHIM_CALLS        the calls logged, comma-separated (default "fsync,rename")
//   TIDEWELL_SHIM_RENAME_FAIL  ERRNO:NAME, such as EXDEV:news.asc: a rename onto a name whose last
//                              part is NAME fails with that error, as across file systems
//   TIDEWELL_SHIM_ZERO_READS   any value: reads of the program's temporary files (.tidewell-*)
//                              give zeros, as a faulty file system driver did
//   TIDEWELL_SHIM_CLONE_FAIL   N: the program's Nth clone of a file (ioctl FICLONE) fails for
//                              want of room, as on a full copy-on-write file system
// Only tests use it; it takes no part in the program.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <string_view>

namespace {

thread_local bool inShim = false;  // the shim's own calls are neither logged nor steered

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Logged(const char* call) {
  const char* calls = getenv("TIDEWELL_SHIM_CALLS");
  const std::string list = std::string(",") + (calls != nullptr ? calls : "fsync,rename") + ",";
  return list.find(std::string(",") + call + ",") != std::string::npos;
}

std::string PathOf(int descriptor) {
  char link[64];
  char target[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
  const ssize_t length = readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string("?");
}

// A path as given, made whole against a folder descriptor or the current folder.
// The program reaches checked folders as /proc/self/fd/N/entry: such a name is shown by the
// folder's own path, as a user would name it.
std::string WholePath(int folder, const char* path) {
  constexpr std::string_view kThroughDescriptor = "/proc/self/fd/";
  if (std::string_view(path).starts_with(kThroughDescriptor)) {
    char* rest = nullptr;
    const long descriptor = strtol(path + kThroughDescriptor.size(), &rest, 10);
    if (rest != nullptr && *rest == '/') return PathOf(static_cast<int>(descriptor)) + rest;
  }
  if (path[0] == '/') return path;
  const std::string base = folder == AT_FDCWD ? PathOf(AT_FDCWD) : PathOf(folder);
  if (folder == AT_FDCWD) {
    char here[4096];
    return std::string(getcwd(here, sizeof here) != nullptr ? here : "?") + "/" + path;
  }
  return base + "/" + path;
}

void Record(const char* call, const std::string& what, int result, int error) {
  const char* logFile = getenv("TIDEWELL_SHIM_LOG");
  if (logFile == nullptr || !Logged(call)) return;
  std::string line = std::string(call) + " " + what;
  if (result != 0) line += std::string(" -> ") + strerrorname_np(error);
  line += "\n";
  const int log = static_cast<int>(
      syscall(SYS_openat, AT_FDCWD, logFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
  if (log < 0) return;
  (void)syscall(SYS_write, log, line.data(), line.size());
  syscall(SYS_close, log);
}

// The error a rename onto this path is to fail with, or 0.
int InjectedRenameError(const char* to) {
  const char* rule = getenv("TIDEWELL_SHIM_RENAME_FAIL");
  if (rule == nullptr) return 0;
  const char* colon = strchr(rule, ':');
  if (colon == nullptr) return 0;
  const char* last = strrchr(to, '/');
  if (strcmp(last != nullptr ? last + 1 : to, colon + 1) != 0) return 0;
  const std::string name(rule, colon);
  if (name == "EXDEV") return EXDEV;
  if (name == "EBUSY") return EBUSY;
  return EIO;
}

bool ReadsGiveZeros(int descriptor) {
  return getenv("TIDEWELL_SHIM_ZERO_READS") != nullptr &&
         PathOf(descriptor).find("/.tidewell-") != std::string::npos;
}

ssize_t Zeroed(void* buffer, ssize_t got) {
  if (got > 0) memset(buffer, 0, static_cast<std::size_t>(got));
  return got;
}

// Runs a call, logs it under a name that is worked out before it runs (a closed descriptor has
// no path left).
template <typename Call>
int Logging(const char* call, const std::string& what, Call&& run) {
  if (inShim) return run();
  inShim = true;
  const int result = run();
  const int error = errno;
  Record(call, what, result, error);
  inShim = false;
  errno = error;
  return result;
}

int RenameSteered(int fromFolder, const char* from, int toFolder, const char* to, const auto& run) {
  if (inShim) return run();
  const std::string what = WholePath(fromFolder, from) + " " + WholePath(toFolder, to);
  return Logging("rename", what, [&] {
    if (const int error = InjectedRenameError(to); error != 0) {
      errno = error;
      return -1;
    }
    return run();
  });
}

std::string DescribeDescriptor(const char* call, int descriptor) {
  return (inShim || !Logged(call) || getenv("TIDEWELL_SHIM_LOG") == nullptr) ? std::string()
                                                                             : PathOf(descriptor);
}

std::atomic<int> clones{0};

// True when this clone is the one to fail.
bool CloneFails() {
  const char* failing = getenv("TIDEWELL_SHIM_CLONE_FAIL");
  return failing != nullptr && ++clones == atoi(failing);
}

}  // namespace

extern "C" {

// Declared here as the C library does; <sys/ioctl.h> is left out so that the two agree.
int ioctl(int descriptor, unsigned long request, ...) {
  static const auto next = Next<int (*)(int, unsigned long, void*)>("ioctl");
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (request == FICLONE && !inShim && CloneFails()) {
    errno = ENOSPC;
    return -1;
  }
  return next(descriptor, request, argument);
}

int rename(const char* from, const char* to) {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  return RenameSteered(AT_FDCWD, from, AT_FDCWD, to, [&] { return next(from, to); });
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  return RenameSteered(fromFolder, from, toFolder, to,
                       [&] { return next(fromFolder, from, toFolder, to); });
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return RenameSteered(fromFolder, from, toFolder, to,
                       [&] { return next(fromFolder, from, toFolder, to, flags); });
}

int fsync(int descriptor) {
  static const auto next = Next<int (*)(int)>("fsync");
  return Logging("fsync", DescribeDescriptor("fsync", descriptor),
                 [&] { return next(descriptor); });
}

int fdatasync(int descriptor) {
  static const auto next = Next<int (*)(int)>("fdatasync");
  return Logging("fdatasync", DescribeDescriptor("fdatasync", descriptor),
                 [&] { return next(descriptor); });
}

int close(int descriptor) {
  static const auto next = Next<int (*)(int)>("close");
  return Logging("close", DescribeDescriptor("close", descriptor),
                 [&] { return next(descriptor); });
}

int ftruncate(int descriptor, off_t size) {
  static const auto next = Next<int (*)(int, off_t)>("ftruncate");
  return Logging("ftruncate", DescribeDescriptor("ftruncate", descriptor),
                 [&] { return next(descriptor, size); });
}

int fallocate(int descriptor, int mode, off_t offset, off_t length) {
  static const auto next = Next<int (*)(int, int, off_t, off_t)>("fallocate");
  return Logging("fallocate", DescribeDescriptor("fallocate", descriptor),
                 [&] { return next(descriptor, mode, offset, length); });
}

int sync_file_range(int descriptor, off_t offset, off_t length, unsigned flags) {
  static const auto next = Next<int (*)(int, off_t, off_t, unsigned)>("sync_file_range");
  return Logging("sync_file_range", DescribeDescriptor("sync_file_range", descriptor),
                 [&] { return next(descriptor, offset, length, flags); });
}

int unlink(const char* path) {
  static const auto next = Next<int (*)(const char*)>("unlink");
  return Logging("unlink", inShim ? std::string() : WholePath(AT_FDCWD, path),
                 [&] { return next(path); });
}

ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const std::string what = DescribeDescriptor("pwrite", descriptor);
  ssize_t written = 0;
  Logging("pwrite", what, [&] {
    written = next(descriptor, bytes, count, offset);
    return written < 0 ? -1 : 0;
  });
  return written;
}

ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off_t offset) {
  return pwrite(descriptor, bytes, count, offset);
}

ssize_t read(int descriptor, void* buffer, size_t count) {
  static const auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
  const ssize_t got = next(descriptor, buffer, count);
  return !inShim && ReadsGiveZeros(descriptor) ? Zeroed(buffer, got) : got;
}

ssize_t pread(int descriptor, void* buffer, size_t count, off_t offset) {
  static const auto next = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  const ssize_t got = next(descriptor, buffer, count, offset);
  return !inShim && ReadsGiveZeros(descriptor) ? Zeroed(buffer, got) : got;
}

ssize_t pread64(int descriptor, void* buffer, size_t count, off_t offset) {
  return pread(descriptor, buffer, count, offset);
}

}  // extern "C"
