#include "platform/files/batch_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using platform::BatchMemory;

// The VmFlags of the mapping that holds the address, from /proc/self/smaps; empty when none does.
std::string FlagsOfMappingAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> start >> dash >> end && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

bool LargePagesOnRequest() {
  std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(enabled, modes);
  return modes.find("[madvise]") != std::string::npos ||
         modes.find("[always]") != std::string::npos;
}

// The batches' block starts on a large page and is marked for large pages, all of it.
TEST(BatchMemory, IsOneBlockOfLargePagesWhereTheSystemHasThem) {
  const BatchMemory memory(BatchMemory::kLargePageSize + 1);
  const auto start = reinterpret_cast<std::uintptr_t>(memory.Data());
  EXPECT_EQ(start % BatchMemory::kLargePageSize, 0u);
  auto* bytes = static_cast<char*>(memory.Data());
  std::memset(bytes, 'x', 2 * BatchMemory::kLargePageSize);  // rounded up to whole pages
  if (!LargePagesOnRequest()) GTEST_SKIP() << "this system gives no large pages on request";
  for (const char* inside : {bytes, bytes + 2 * BatchMemory::kLargePageSize - 1}) {
    const std::string flags = FlagsOfMappingAt(inside);
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
  }
}

}  // namespace
