#include "platform/signals/temp_file_registry.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/files/write_all.h"
#include "util/message_text.h"

namespace platform {
namespace {

constexpr std::size_t kNoticeCapacity = 2 * PATH_MAX + 128;

struct Slot {
  volatile std::sig_atomic_t used = 0;
  volatile std::sig_atomic_t kept = 0;
  char path[PATH_MAX] = {};
  // Written when the file is kept: the line that names it.
  char notice[kNoticeCapacity] = {};
  std::size_t noticeLength = 0;
};
std::array<Slot, 4> slots;

// A file made through a held folder descriptor ("/proc/self/fd/N/name") by the folder's own
// name, which still finds it once this process is gone.
std::string LastingName(std::string_view path) {
  constexpr std::string_view kDescriptors = "/proc/self/fd/";
  if (!path.starts_with(kDescriptors)) return std::string(path);
  const auto slash = path.find('/', kDescriptors.size());
  if (slash == std::string_view::npos) return std::string(path);
  const std::string link(path.substr(0, slash));
  std::array<char, PATH_MAX> folder{};
  const ssize_t length = readlink(link.c_str(), folder.data(), folder.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= folder.size()) return std::string(path);
  return std::string(folder.data(), static_cast<std::size_t>(length)) +
         std::string(path.substr(slash));
}

}  // namespace

bool RegisterTempFile(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return false;
  for (Slot& slot : slots) {
    if (slot.used) continue;
    std::strcpy(slot.path, path);
    slot.kept = 0;
    slot.used = 1;
    return true;
  }
  return false;
}

void UnregisterTempFile(const char* path) {
  for (Slot& slot : slots) {
    if (slot.used && std::strcmp(slot.path, path) == 0) {
      slot.used = 0;
      slot.kept = 0;
    }
  }
}

void KeepTempFileOnCrash(const char* path, std::string_view rewrittenName) {
  // Names in a message show their control bytes as glyphs, so that none acts on the terminal.
  const std::string notice = "tidewell: " + util::MessageText(rewrittenName) +
                             " is left incomplete; its complete new content is in " +
                             util::MessageText(LastingName(path)) + "\n";
  for (Slot& slot : slots) {
    if (!slot.used || slot.kept || std::strcmp(slot.path, path) != 0) continue;
    slot.noticeLength = std::min(notice.size(), kNoticeCapacity);
    std::memcpy(slot.notice, notice.data(), slot.noticeLength);
    slot.kept = 1;
  }
}

void RemoveRegisteredTempFiles() {
  for (Slot& slot : slots) {
    if (!slot.used) continue;
    if (slot.kept) {
      (void)WriteAll(STDERR_FILENO, std::string_view(slot.notice, slot.noticeLength));
    } else {
      unlink(slot.path);
    }
  }
}

}  // namespace platform
