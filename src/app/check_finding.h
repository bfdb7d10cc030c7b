#pragma once

#include <string>

namespace app {

// One thing that will not reach callers as the sysop wrote it, at a place in a file (1-based).
// The message is code page 437 text, so that it can show what a caller sees.
struct CheckFinding {
  std::string file;
  int line = 1;
  int column = 1;
  std::string message;
  bool operator==(const CheckFinding&) const = default;
};

// "FILE:LINE:COLUMN: message", as compilers report.
std::string FindingLine(const CheckFinding& finding);

}  // namespace app
