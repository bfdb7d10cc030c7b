/*
 * Runs CHECK from start to exit code. The configuration is looked at first, then the news, and
 * both put their findings into one CheckRun, whose order is the order of the printed lines. A file
 * that cannot be read adds a finding instead of stopping the run, so trouble with the
 * configuration does not keep the news from being checked. The summary line comes last, and the
 * exit code is settled only after it.
 */
#include "app/check_command.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/config_check.h"
#include "app/config_file.h"
#include "app/file_exists.h"
#include "app/news_block.h"
#include "app/news_check.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "platform/text_console.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

constexpr int kSomethingReported = 1;

struct CheckRun {
  std::vector<CheckFinding> findings;
  // 0 while no file has failed; a later failure does not replace the first.
  int firstError = 0;

  // Reads the file; a file that cannot be read is a finding, and its error the exit code.
  bool Read(const std::string& name, std::string& bytes) {
    const int error = platform::ReadWholeFile(name, bytes);
    if (error == 0) return true;
    findings.push_back({name, 1, 1,
                        "cannot be read: " + std::string(platform::DosErrorMeaning(error)) +
                            " (run-time error " + std::to_string(error) + ")"});
    if (firstError == 0) firstError = error;
    return false;
  }

  void Add(std::vector<CheckFinding> more) {
    findings.insert(findings.end(), more.begin(), more.end());
  }
};

// stat follows links, so a link to a regular file passes. A name that stat cannot find gives false
// too, which leaves it to Read to report the error.
bool IsNotARegularFile(const std::string& name) {
  struct stat info {};
  return stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

std::string Summary(std::size_t count) {
  if (count == 0) return "tidewell CHECK: nothing to report";
  return "tidewell CHECK: " + std::to_string(count) + (count == 1 ? " finding" : " findings");
}

}  // namespace

void CheckFiles() {
  // A report of lines, not a screen: on a terminal it scrolls as any command's output does.
  platform::TheMachine().Output().SwitchToPlainText();
  CheckRun run;

  const std::string configName = ConfigFilePath();
  std::string bytes;
  if (IsNotARegularFile(configName)) {
    // Never opened: a pipe would hold the run, and CREATE takes it for no configuration.
    run.findings.push_back({configName, 1, 1,
                            "not a regular file, so no configuration: CREATE shows the "
                            "missing-configuration window (run-time error 5)"});
    run.firstError = platform::kAccessDenied;
  } else if (run.Read(configName, bytes)) {
    // This finding does not set firstError: the file was read, so its lines are still checked
    // below.
    if (!FileExists(kConfigFileName)) {
      run.findings.push_back({configName, 1, 1,
                              "cannot be written: it counts as missing, so CREATE shows the "
                              "missing-configuration window"});
    }
    // The bytes read above only show that the file can be read; the check works on the loaded
    // configuration, and `bytes` is used again for the news.
    LoadConfig();
    run.Add(CheckConfigLines(TheNewsConfig(), configName));
  }

  const std::string newsName = platform::FindNameIgnoringCase(kNewsFileName);
  if (run.Read(newsName, bytes)) run.Add(CheckNewsText(bytes, newsName));

  for (const CheckFinding& finding : run.findings) {
    platform::console::WriteLine(FindingLine(finding));
  }
  platform::console::WriteLine(Summary(run.findings.size()));
  // A read error takes precedence over the count of findings: an unreadable news file ends with
  // its own error number, while findings alone end with 1 and a run without any with 0.
  if (run.firstError != 0) runenv::EndProgram(run.firstError);
  runenv::EndProgram(run.findings.empty() ? 0 : kSomethingReported);
}

}  // namespace app
