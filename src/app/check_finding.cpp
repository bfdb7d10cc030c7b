/*
 * Formats a finding for output as one string and adds no line end.
 */
#include "app/check_finding.h"

namespace app {

std::string FindingLine(const CheckFinding& finding) {
  return finding.file + ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column) +
         ": " + finding.message;
}

}  // namespace app
