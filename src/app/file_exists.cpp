/*
 * Tests a name, in whatever letter case, by opening for reading and writing; empty is false.
 */
#include "app/file_exists.h"

#include "platform/dos_files.h"

namespace app {

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  return platform::OpensForReadingAndWriting(platform::FindNameIgnoringCase(name));
}

}  // namespace app
