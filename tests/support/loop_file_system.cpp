#include "loop_file_system.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "program_launch.h"

namespace testkit {
namespace fs = std::filesystem;

namespace {

// The program's path in the system folders, or empty.
std::string SystemProgram(const std::string& name) {
  for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
    const std::string path = folder + name;
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

}  // namespace

LoopFileSystem::LoopFileSystem(const fs::path& folder, const std::string& type, int megabytes,
                               const std::vector<std::string>& mkfsArguments)
    : image_(folder / (type + ".img")), mountPoint_(folder / type) {
  if (geteuid() != 0) {
    whyNot_ = "mounting a loop device needs root";
    return;
  }
  const std::string mkfs = SystemProgram("mkfs." + type);
  const std::string mount = SystemProgram("mount");
  if (mkfs.empty() || mount.empty()) {
    whyNot_ = "mkfs." + type + " or mount is not installed";
    return;
  }
  { std::ofstream image(image_); }
  fs::resize_file(image_, static_cast<std::uintmax_t>(megabytes) << 20);  // sparse
  fs::create_directories(mountPoint_);
  ProgramLaunch make{.arguments = mkfsArguments, .program = mkfs};
  make.arguments.push_back(image_.string());
  const ProgramExit made = RunToEnd(make);
  if (made.code != 0) {
    whyNot_ = "mkfs." + type + " failed: " + made.err;
    return;
  }
  const ProgramExit mounted =
      RunToEnd({.arguments = {"-t", type, "-o", "loop", image_.string(), mountPoint_.string()},
                .program = mount});
  mounted_ = mounted.code == 0;
  if (!mounted_) whyNot_ = "cannot mount a loop device here: " + mounted.err;
}

LoopFileSystem::~LoopFileSystem() {
  // The loop device that mount set up goes with the last unmount; a busy file system is left
  // to the kernel to detach once nothing uses it.
  if (mounted_ && umount2(mountPoint_.c_str(), 0) != 0) umount2(mountPoint_.c_str(), MNT_DETACH);
  std::error_code ignored;
  fs::remove(image_, ignored);
}

std::uintmax_t LoopFileSystem::FreeBytes() const {
  struct statvfs space {};
  if (statvfs(mountPoint_.c_str(), &space) != 0) return 0;
  return static_cast<std::uintmax_t>(space.f_bavail) * space.f_frsize;
}

void LoopFileSystem::Sync() const {
  const int folder = open(mountPoint_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  syncfs(folder);
  close(folder);
}

bool LoopFileSystem::FillUntil(std::uintmax_t leftBytes, const std::string& name) const {
  const int file =
      open((mountPoint_ / name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (file < 0) return false;
  const std::string block(1 << 20, 'f');
  // Bounded: each round writes most of what is left over the goal, near it a few blocks.
  for (int round = 0; round < 400; ++round) {
    Sync();
    const std::uintmax_t free = FreeBytes();
    if (free <= leftBytes) break;
    const std::uintmax_t gap = free - leftBytes;
    std::uintmax_t toWrite = gap > (4u << 20) ? gap * 3 / 4 : std::min<std::uintmax_t>(gap, 16384);
    bool full = false;
    while (toWrite > 0 && !full) {
      const auto size = static_cast<std::size_t>(std::min<std::uintmax_t>(toWrite, block.size()));
      // Taken by fallocate where the file system has it (quick, and counted as used), else
      // written.
      const off_t end = lseek(file, 0, SEEK_END);
      const ssize_t written = fallocate(file, 0, end, static_cast<off_t>(size)) == 0
                                  ? static_cast<ssize_t>(size)
                                  : (errno == EOPNOTSUPP ? write(file, block.data(), size) : -1);
      full = written <= 0;
      if (!full) toWrite -= static_cast<std::uintmax_t>(written);
    }
    if (full) break;
  }
  fsync(file);
  close(file);
  Sync();
  return FreeBytes() <= leftBytes + (256u << 10);
}

}  // namespace testkit
