#include "platform/files/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/files/dos_errors.h"
#include "platform/signals/temp_file_registry.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = ".tidewell-";
constexpr std::size_t kRandomLength = 6;  // mkstemp's "XXXXXX"

constexpr int kMakeAttempts = 8;

// True for the names this program gives its temporary files: ".tidewell-<pid>-XXXXXX".
bool IsTempFileName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  name.remove_prefix(kPrefix.size());
  const auto dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != kRandomLength) {
    return false;
  }
  const auto isDigit = [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; };
  const auto isAlnum = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
  const std::string_view number = name.substr(0, dash);
  const std::string_view random = name.substr(dash + 1);
  return std::all_of(number.begin(), number.end(), isDigit) &&
         std::all_of(random.begin(), random.end(), isAlnum);
}

// The write lock over the whole file, held by its open file description: taken without
// waiting, given up when the descriptor closes (also when the process dies, however it ends).
bool TakeMakersLock(int descriptor) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

bool NamesTheFile(int folder, const char* name, int descriptor) {
  struct stat named {};
  struct stat open {};
  return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// A leftover is a temporary file whose maker's lock is free: the maker is gone, whatever
// process numbers this run can see (another pid namespace, another machine).
void RemoveIfLeftOver(int folder, const char* name) {
  const int descriptor =
      openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat info {};
  if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && TakeMakersLock(descriptor) &&
      NamesTheFile(folder, name, descriptor)) {
    unlinkat(folder, name, 0);
  }
  close(descriptor);
}

}  // namespace

void RemoveLeftoverTempFiles(const std::string& folder) {
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return;
  const int folderDescriptor = dirfd(directory);
  while (const dirent* entry = readdir(directory)) {
    if (IsTempFileName(entry->d_name)) RemoveIfLeftOver(folderDescriptor, entry->d_name);
  }
  closedir(directory);
}

FileResult<TempFile> CreateTempFile(const std::string& folder) {
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    std::string pattern = folder + "/" + std::string(kPrefix) + std::to_string(getpid()) + "-" +
                          std::string(kRandomLength, 'X');
    // No signal between making the file and registering it, so that none is left behind.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
    const int descriptor = mkstemp(pattern.data());
    const int error = errno;
    if (descriptor >= 0) RegisterTempFile(pattern.c_str());
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (descriptor < 0) return FailureOf(error, FileOperation::kCreate, pattern);
    // Locked, and still under its name: another run that took it for a leftover in the moment
    // between has removed it, and a new one is made.
    if (TakeMakersLock(descriptor) && NamesTheFile(AT_FDCWD, pattern.c_str(), descriptor)) {
      return TempFile{descriptor, pattern};
    }
    UnregisterTempFile(pattern.c_str());
    close(descriptor);
  }
  return FailureOf(EEXIST, FileOperation::kCreate, folder);
}

}  // namespace platform
