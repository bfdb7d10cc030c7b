#pragma once

#include <string>
#include <vector>

namespace testkit {

// The bytes of a golden file under tests/golden, by its name there (e.g. "news/SubjectOnly.asc").
// The golden files were written once from the page layouts and are checked in; nothing in the
// build makes them from the program. A missing file fails the test that asked for it.
std::string GoldenBytes(const std::string& name);

// A golden text file's lines, each ended by "\n" in the file (the end not kept).
std::vector<std::string> GoldenLines(const std::string& name);

}  // namespace testkit
