#pragma once

#include <string>
#include <vector>

namespace testkit {

// The bytes of a configuration file of the given lines, each ended by CR LF.
inline std::string ConfigBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace testkit
