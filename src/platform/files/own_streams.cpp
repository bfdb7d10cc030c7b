/*
 * Decides whether a path is another name for one of this process's open descriptors, and follows
 * chains of symbolic links by text. OwnStreamDescriptor tests each name in a chain with
 * StreamNamedBy before NextLink moves on to the next, while ResolveLinks walks the same chain just
 * to find its end. Both stop after kMostLinks steps, so links that form a circle cannot hold them.
 */
#include "platform/files/own_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <climits>
#include <filesystem>
#include <string>

#include "platform/files/current_directory.h"
#include "platform/files/path_text.h"

namespace platform {
namespace {

constexpr int kMostLinks = 40;

struct NamedStream {
  std::string_view name;
  int descriptor;
};
constexpr std::array<NamedStream, 3> kNamedStreams{{
    {"/dev/stdin", STDIN_FILENO},
    {"/dev/stdout", STDOUT_FILENO},
    {"/dev/stderr", STDERR_FILENO},
}};

// The number after the prefix when the path is the prefix and a descriptor number.
std::optional<int> NumberAfter(std::string_view path, std::string_view prefix) {
  if (!path.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = path.substr(prefix.size());
  int number = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The digits must fill the whole rest: after "/dev/fd/", "3" gives 3, while "", "3x", "-1" and a
  // number too large for an int give nothing.
  if (error != std::errc{} || end != digits.data() + digits.size() || number < 0) {
    return std::nullopt;
  }
  return number;
}

// The descriptor that one name (links not followed) stands for.
std::optional<int> StreamNamedBy(const std::string& path) {
  std::filesystem::path full(path);
  // Relative names count too: "fd/1" used inside /dev becomes "/dev/fd/1".
  if (full.is_relative()) full = std::filesystem::path(CurrentDirectory()) / full;
  // Works on the text alone, without touching the disk: "/dev/../dev/stdin" becomes "/dev/stdin".
  const std::string normal = full.lexically_normal().string();
  for (const NamedStream& stream : kNamedStreams) {
    if (normal == stream.name) return stream.descriptor;
  }
  // The same folder as /proc/self/fd, spelled with this process's number.
  const std::string ownProcess = "/proc/" + std::to_string(getpid()) + "/fd/";
  for (const std::string_view prefix :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(ownProcess)}) {
    if (const auto number = NumberAfter(normal, prefix)) return number;
  }
  return std::nullopt;
}

// The next name in a chain of links, or nothing at a name that is not a link.
std::optional<std::string> NextLink(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  char target[PATH_MAX];
  const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
  if (length <= 0) return std::nullopt;
  std::string next(target, static_cast<std::size_t>(length));
  // A relative target counts from the link's own folder: "/tmp/a" pointing to "b" leads to
  // "/tmp/b".
  return (next.front() == '/') ? next : DirectoryOf(path) + "/" + next;
}

}  // namespace

std::optional<int> OwnStreamDescriptor(std::string_view path) {
  std::string current(path);
  for (int depth = 0; depth < kMostLinks; ++depth) {
    // Tested before following, since /dev/stdin is commonly a link itself, and going past it would
    // lead to the file behind the stream and lose the descriptor number.
    if (const auto descriptor = StreamNamedBy(current)) {
      // F_GETFL changes nothing and fails when the number is not open.
      if (fcntl(*descriptor, F_GETFL) < 0) return std::nullopt;
      return descriptor;
    }
    const auto next = NextLink(current);
    if (!next) return std::nullopt;
    current = *next;
  }
  return std::nullopt;
}

bool IsTerminalStream(int descriptor) {
  return isatty(descriptor) != 0;
}

// The end need not exist: a link to a missing file gives that file's name, and a path that is no
// link comes back unchanged.
std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < kMostLinks; ++depth) {
    const auto next = NextLink(current);
    if (!next) return current;
    current = *next;
  }
  return current;
}

}  // namespace platform
