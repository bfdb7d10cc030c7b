#include "platform/files/name_lookup.h"

#include <dirent.h>
#include <strings.h>

namespace platform {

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

}  // namespace platform
