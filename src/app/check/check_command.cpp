#include "app/check/check_command.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/check/config_check.h"
#include "app/check/finding_report.h"
#include "app/check/news_check.h"
#include "app/model/config_file.h"
#include "app/model/file_exists.h"
#include "app/model/news_block.h"
#include "platform/files/file_checks.h"
#include "platform/files/file_identity.h"
#include "platform/files/name_lookup.h"
#include "platform/files/run_error.h"
#include "platform/files/whole_file.h"
#include "platform/pc/machine.h"
#include "platform/pc/surface.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

// Notes are no findings: they are told apart in the summary and leave the exit code alone.
std::string Summary(std::uint64_t count, std::size_t notes) {
  std::string summary = count == 0 ? "tidewell CHECK: nothing to report"
                                   : "tidewell CHECK: " + std::to_string(count) +
                                         (count == 1 ? " finding" : " findings");
  if (notes != 0) summary += ", " + std::to_string(notes) + (notes == 1 ? " note" : " notes");
  return summary;
}

// The report goes out a line at a time as it is found, so that it holds nothing that grows with
// the files, and a reader (a pager, head) sees its start at once.
struct CheckRun {
  platform::Machine& machine;
  const NewsConfig& loaded;  // by start-up, when it could also write the file
  std::uint8_t node;
  platform::Surface console{machine};
  FindingReport report{[console = console](const CheckFinding& finding) {
    console.WriteGlyphLine(FindingLine(finding));
  }};
  std::optional<platform::DosError> firstError = std::nullopt;
  std::size_t notes = 0;

  // A file that cannot be read is a finding, and its error the exit code.
  void CannotRead(const std::string& name, platform::DosError error) {
    report.Add({name, 1, 1,
                "cannot be read: " + std::string(platform::DosErrorMeaning(error)) + " (" +
                    platform::RunTimeErrorText(error) + ")",
                FindingKind::kUnreadableFile});
    if (!firstError) firstError = error;
  }

  void CheckConfiguration() {
    const std::string configName = ConfigFilePath();
    if (platform::IsThereButNotARegularFile(configName)) {
      // Never opened: a pipe would hold the run, and CREATE takes it for no configuration.
      report.Add({configName, 1, 1,
                  "not a regular file, so no configuration: CREATE shows the "
                  "missing-configuration window (" +
                      platform::RunTimeErrorText(platform::DosError::kAccessDenied) + ")"});
      firstError = platform::DosError::kAccessDenied;
      return;
    }
    // Its first piece tells whether it can be read; its lines are read below.
    const platform::FileStatus read =
        platform::ReadFileInPieces(configName, [](std::string_view) { return false; });
    if (!read.Ok()) {
      CannotRead(configName, read.Failure().error);
      return;
    }
    const bool loadedAtStart = FileExists(kConfigFileName);
    if (!loadedAtStart) {
      report.Add({configName, 1, 1,
                  "cannot be written: it counts as missing, so CREATE shows the "
                  "missing-configuration window"});
    }
    const NewsConfig config = loadedAtStart ? loaded : ReadConfigFile(configName);
    const ConfigLineExtents extents = MeasureConfigLines(configName);
    for (const CheckFinding& finding : CheckConfigLines(config, configName, extents, node)) {
      report.Add(finding);
    }
    for (const CheckFinding& note : ConfigNotes(config, configName)) {
      console.WriteGlyphLine(FindingLine(note));
      ++notes;
    }
  }

  void CheckNews() {
    const std::string newsName = platform::FindNameIgnoringCase(kNewsFileName);
    NewsCheck news(newsName, report);
    // A file that never ends (a device, a pipe) is read until nothing reads the report: past
    // each kind's limit nothing is written that would end the run at a closed pipe.
    platform::Display& output = machine.Output();
    const platform::FileStatus read =
        platform::ReadFileInPieces(newsName, [&](std::string_view piece) {
          news.Feed(piece);
          return !output.ReaderGone();
        });
    if (!read.Ok()) {
      CannotRead(newsName, read.Failure().error);
      return;
    }
    news.Finish();
  }
};

}  // namespace

runenv::CommandOutcome CheckFiles(platform::Machine& machine, const NewsConfig& loaded,
                                  std::uint8_t node) {
  // A report of lines, not a screen: on a terminal it scrolls as any command's output does.
  machine.Output().SwitchToPlainText();
  CheckRun run{machine, loaded, node};
  run.CheckConfiguration();
  run.CheckNews();
  run.report.Finish();
  run.console.WriteLine(Summary(run.report.Count(), run.notes));
  if (run.firstError) return {runenv::ExitCodeOf(*run.firstError)};
  if (run.report.Count() != 0) return {runenv::ExitCode::kCheckFoundSomething};
  return {};
}

}  // namespace app
