/*
 * Looks for configuration values that will not do what they seem to, and returns a finding for
 * each problem instead of stopping at the first. The checks run by kind (colours, folders, the two
 * screens, the log name's length), and a last sort puts the findings in the order of the file's
 * lines.
 */
#include "app/config_check.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/color_to_ansi.h"
#include "platform/dos_files.h"
#include "runenv/door_log.h"

namespace app {
namespace {

struct NamedLine {
  ConfigLine line;
  std::string_view what;
};
constexpr std::array<NamedLine, 2> kColorLines{
    {{ConfigLine::kTextColor, "text"}, {ConfigLine::kSubjectColor, "subject"}}};
constexpr std::array<NamedLine, 3> kNameLines{{{ConfigLine::kAnsiOutput, "ANSI screen"},
                                               {ConfigLine::kAsciiOutput, "ASCII screen"},
                                               {ConfigLine::kLogFile, "activity log"}}};

}  // namespace

std::vector<CheckFinding> CheckConfigLines(NewsConfig& config, std::string_view fileName) {
  std::vector<CheckFinding> findings;
  const auto add = [&](ConfigLine line, std::size_t column, std::string message) {
    findings.push_back({std::string(fileName), static_cast<int>(line), static_cast<int>(column),
                        std::move(message)});
  };
  for (const NamedLine& color : kColorLines) {
    const std::string_view text = config.Line(color.line).View();
    // The conversion itself is the test, so the check accepts just those values that produce a
    // sequence.
    if (!ColorToAnsi(text).empty()) continue;
    add(color.line, 1,
        std::string(color.what) + " colour \"" + std::string(text) +
            "\" is not 1 to 15: no colour sequence is written, so it shows in light grey");
  }
  for (const NamedLine& name : kNameLines) {
    std::string path(config.Line(name.line).View());
    if (name.line == ConfigLine::kLogFile) {
      // The name is cut first and then turned into node 1's path; the folder is checked for that
      // result, not for the text in the file.
      path = runenv::LogPathForNode(runenv::KeptLogName(path), 1);
    }
    if (path.empty() || platform::FolderOfNameExists(platform::FileSystemName(path))) continue;
    // With the path logs/a.ans the message names the folder logs.
    add(name.line, 1,
        "the folder of the " + std::string(name.what) + " file \"" +
            path.substr(0, path.rfind('/')) + "\" does not exist" +
            (name.line == ConfigLine::kLogFile ? ": log lines are lost"
                                               : ": CREATE stops with run-time error 3"));
  }
  // Two empty names are equal too, but name no file to clash over.
  if (!config.AnsiOutput().View().empty() && config.AnsiOutput() == config.AsciiOutput()) {
    add(ConfigLine::kAsciiOutput, 1,
        "the ASCII screen is the same file as the ANSI screen (line 3): the ASCII pages replace "
        "the ANSI ones");
  }
  const std::string_view logName = config.LogFile().View();
  if (runenv::LogNameLength(logName) > runenv::kLogNameLength) {
    add(ConfigLine::kLogFile, runenv::kLogNameLength + 1,
        "log file name of " + std::to_string(runenv::LogNameLength(logName)) +
            " characters: only the first " + std::to_string(runenv::kLogNameLength) +
            " are used (\"" + std::string(runenv::KeptLogName(logName)) + "\")");
  }
  // The sort is stable, so two findings on the log line keep their order: folder first, then
  // length.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace app
