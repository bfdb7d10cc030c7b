#include "app/config_check.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/color_to_ansi.h"
#include "platform/dos_files.h"
#include "runenv/door_log.h"

namespace app {
namespace {

constexpr std::size_t kLogNameKept = 60;
constexpr int kAnsiLine = 3;
constexpr int kAsciiLine = 4;
constexpr int kLogLine = 5;

struct ColorLine {
  int line;
  std::string_view what;
};
constexpr std::array<ColorLine, 2> kColorLines{{{1, "text"}, {2, "subject"}}};

struct NameLine {
  int line;
  std::string_view what;
};
constexpr std::array<NameLine, 3> kNameLines{
    {{kAnsiLine, "ANSI screen"}, {kAsciiLine, "ASCII screen"}, {kLogLine, "activity log"}}};

}  // namespace

std::vector<CheckFinding> CheckConfigLines(NewsConfig& config, std::string_view fileName) {
  std::vector<CheckFinding> findings;
  const auto add = [&](int line, std::size_t column, std::string message) {
    findings.push_back({std::string(fileName), line, static_cast<int>(column), std::move(message)});
  };
  for (const ColorLine& color : kColorLines) {
    const std::string_view text = config.lines[static_cast<std::size_t>(color.line - 1)].View();
    if (!ColorToAnsi(text).empty()) continue;
    add(color.line, 1,
        std::string(color.what) + " colour \"" + std::string(text) +
            "\" is not 1 to 15: no colour sequence is written, so it shows in light grey");
  }
  for (const NameLine& name : kNameLines) {
    std::string path(config.lines[static_cast<std::size_t>(name.line - 1)].View());
    if (name.line == kLogLine) {
      path = runenv::LogPathForNode(path.substr(0, kLogNameKept), 1);
    }
    if (path.empty() || platform::FolderOfNameExists(platform::FileSystemName(path))) continue;
    add(name.line, 1,
        "the folder of the " + std::string(name.what) + " file \"" +
            path.substr(0, path.rfind('/')) + "\" does not exist" +
            (name.line == kLogLine ? ": log lines are lost"
                                   : ": CREATE stops with run-time error 3"));
  }
  if (!config.AnsiOutput().View().empty() && config.AnsiOutput() == config.AsciiOutput()) {
    add(kAsciiLine, 1,
        "the ASCII screen is the same file as the ANSI screen (line 3): the ASCII pages replace "
        "the ANSI ones");
  }
  if (config.LogFile().Length() > kLogNameKept) {
    add(kLogLine, kLogNameKept + 1,
        "log file name of " + std::to_string(config.LogFile().Length()) +
            " characters: only the first 60 are used (\"" +
            std::string(config.LogFile().View().substr(0, kLogNameKept)) + "\")");
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace app
