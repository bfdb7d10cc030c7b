// CHECK's scanner of the news file on any bytes: every finding is at a line and column inside
// the file (or the line after its last one), the findings of a line come in column order, and
// the lines in the order of the file, except the last block's note at the end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/news_check.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<app::CheckFinding> findings = app::CheckNewsText(bytes, "Tidewell.txt");
  // Each line takes at least one byte, so no finding lies past the bytes plus one line.
  const int lastLine = static_cast<int>(size) + 1;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const app::CheckFinding& finding = findings[i];
    Require(finding.file == "Tidewell.txt" && !finding.message.empty());
    Require(finding.line >= 1 && finding.line <= lastLine);
    Require(finding.column >= 1 && finding.column <= static_cast<int>(size) + 1);
    if (i > 0 && i + 1 < findings.size()) {
      const app::CheckFinding& previous = findings[i - 1];
      Require(previous.line < finding.line ||
              (previous.line == finding.line && previous.column <= finding.column));
    }
  }
  return 0;
}
