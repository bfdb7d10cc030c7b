/*
 * Loads expected results from the source tree, whole or cut into lines.
 */
#include "golden_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testkit {

std::string GoldenBytes(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(TIDEWELL_SOURCE_DIR) / "tests/golden" / name;
  // Binary mode keeps each CR LF and control byte as stored, so comparisons are exact.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "no golden file " << path;
    return {};
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> GoldenLines(const std::string& name) {
  const std::string text = GoldenBytes(name);
  std::vector<std::string> lines;
  // "a\n\nb\n" gives "a", "" and "b": the last end moves start to the text's size, which stops the
  // loop without an extra line.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace testkit
