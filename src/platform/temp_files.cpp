/*
 * Makes temporary files whose names carry the process number, and sweeps a folder for those whose
 * maker is gone. CreateTempFile builds the name that MakerOf later takes apart, so both must agree
 * on prefix, dash and random length. The sweep deletes an entry only if its name parses, its
 * process is gone and it is a regular file.
 */
#include "platform/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/temp_file_registry.h"

namespace platform {
namespace {

constexpr std::string_view kPrefix = ".tidewell-";
constexpr std::size_t kRandomLength = 6;  // mkstemp's "XXXXXX"

// The process number in a temporary file's name, or nothing for any other name.
std::optional<pid_t> MakerOf(std::string_view name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  const auto dash = name.find('-');
  // For ".tidewell-123-aB3xYz", "123-aB3xYz" is left: dash is 3 and 10 - 3 - 1 = 6.
  if (dash == std::string_view::npos || name.size() - dash - 1 != kRandomLength) {
    return std::nullopt;
  }
  for (const char ch : name.substr(dash + 1)) {
    if (std::isalnum(static_cast<unsigned char>(ch)) == 0) return std::nullopt;
  }
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dash, pid);
  // The number must reach right up to the dash, so "12x" is refused; zero would make kill ask
  // about the caller's own process group.
  if (error != std::errc{} || end != name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

bool ProcessIsGone(pid_t pid) {
  // Signal 0 only probes. EPERM means that the process exists under another user, so ESRCH alone
  // counts.
  return kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

void RemoveLeftoverTempFiles(const std::string& folder) {
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) return;
  const int folderDescriptor = dirfd(directory);
  while (const dirent* entry = readdir(directory)) {
    const auto maker = MakerOf(entry->d_name);
    if (!maker || *maker == getpid() || !ProcessIsGone(*maker)) continue;
    struct stat info {};
    if (fstatat(folderDescriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
      unlinkat(folderDescriptor, entry->d_name, 0);
    }
  }
  closedir(directory);
}

int CreateTempFile(const std::string& folder, std::string& path) {
  std::string pattern = folder + "/" + std::string(kPrefix) + std::to_string(getpid()) + "-" +
                        std::string(kRandomLength, 'X');
  // No signal between making the file and registering it, so that none is left behind.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  const int descriptor = mkstemp(pattern.data());
  // Kept because the calls below may change errno.
  const int error = errno;
  if (descriptor >= 0) RegisterTempFile(pattern.c_str());
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  if (descriptor >= 0) path = pattern;
  return descriptor;
}

}  // namespace platform
