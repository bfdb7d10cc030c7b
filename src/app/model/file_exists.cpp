/*
 * Settles an empty name first, then hands the case-insensitive match to a trial open.
 */
#include "app/model/file_exists.h"

#include "platform/files/file_checks.h"
#include "platform/files/name_lookup.h"

namespace app {

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  return platform::OpensForReadingAndWriting(platform::FindNameIgnoringCase(name));
}

}  // namespace app
