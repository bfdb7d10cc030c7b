/*
 * Paths sit in four fixed slots, each guarded by its flag: registering takes the first free slot,
 * unregistering clears the flag and leaves the text.
 */
#include "platform/temp_file_registry.h"

#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>

namespace platform {
namespace {

struct Slot {
  volatile std::sig_atomic_t used = 0;
  char path[PATH_MAX] = {};
};
std::array<Slot, 4> slots;

}  // namespace

bool RegisterTempFile(const char* path) {
  if (std::strlen(path) >= PATH_MAX) return false;
  for (Slot& slot : slots) {
    if (slot.used) continue;
    std::strcpy(slot.path, path);
    // Set after the copy, so that a handler running in between skips the slot.
    slot.used = 1;
    return true;
  }
  return false;
}

void UnregisterTempFile(const char* path) {
  for (Slot& slot : slots) {
    if (slot.used && std::strcmp(slot.path, path) == 0) slot.used = 0;
  }
}

void RemoveRegisteredTempFiles() {
  for (Slot& slot : slots) {
    if (slot.used) unlink(slot.path);
  }
}

}  // namespace platform
