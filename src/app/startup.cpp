#include "app/startup.h"

#include <array>

#include "app/check/check_command.h"
#include "app/config/config_editor.h"
#include "app/create/news_compiler.h"
#include "app/help_screen.h"
#include "app/missing_config_window.h"
#include "app/model/config_file.h"
#include "app/model/file_exists.h"
#include "app/model/file_roles.h"
#include "app/model/texts.h"
#include "app/view/screen_viewer.h"
#include "console/door_console.h"
#include "platform/files/run_error.h"
#include "platform/pc/machine.h"
#include "platform/pc/text_console.h"
#include "runenv/door_log.h"
#include "runenv/run_environment.h"
#include "util/text_routines.h"

namespace app {
namespace {

// Compared exactly as typed. "--help" and "-h" print the usage instead (plain_answers.h).
constexpr std::array<std::string_view, 5> kHelpWords{"?", "-?", "help", "HELP", "/?"};
constexpr int kInputEndedExitCode = 1;

// The commands that take the terminal's keys for a full screen; every other one, started in the
// background, writes plain lines.
bool ReadsKeysOnTheScreen(std::string_view commandWord) {
  return commandWord == "CONFIG" || commandWord == "VIEW";
}

[[noreturn]] void StartAndDispatch(ProgramRun& run, const std::vector<std::string>& parameters) {
  runenv::ActivityLog& log = run.environment.log;
  const std::string_view first = parameters.empty() ? std::string_view{} : parameters[0];
  const util::CountedString commandWord = util::UpperText(first);
  if (!ReadsKeysOnTheScreen(commandWord.View())) {
    platform::TheMachine().Output().SwitchToPlainTextInBackground();
  }
  door::DoorClearScreen();

  // These two only read: a run of theirs leaves no trace, not even a line in the log.
  const bool onlyReads = commandWord == "VIEW" || commandWord == "CHECK";

  if (FileExists(kConfigFileName)) {
    LoadConfig(run.config);
    log.SetLogFileName(run.config.LogFile().View());
    // A log that is one of the run's files would be written into: CREATE refuses it, the other
    // commands go on without the log so that the sysop can mend it.
    if (const auto clash = LogClash(run.config, log.NodeNumber())) {
      if (commandWord == "CREATE") throw platform::RunError(platform::kAccessDenied, clash->Text());
      log.TurnLogOff(clash->Text());
    }
    if (!onlyReads) log.DoorLog(std::string(kVersionText) + " Firing Up");
  }

  if (IsHelpRequest(first)) ShowHelp(log);

  if (commandWord == "CONFIG") {
    if (!platform::TheMachine().IsTerminal()) {
      runenv::EndProgram(1, "tidewell: CONFIG needs a full-screen terminal on standard output");
    }
    platform::TheMachine().StartReadingKeys();
    ConfigEditor(run.ui, run.config);
  }
  // Both read the configuration when it is there and say what they miss themselves.
  if (commandWord == "VIEW") ViewScreen({parameters.begin() + 1, parameters.end()}, run.config);
  if (commandWord == "CHECK") CheckFiles(run.config, log.NodeNumber());
  if (!FileExists(kConfigFileName)) {
    platform::TheMachine().StartReadingKeys();
    ShowMissingConfigWindow(run.ui.windows);
  }
  if (commandWord == "CREATE") CompileNews(CommandOption(parameters).View(), run.config, log);
  runenv::EndProgram(0);
}

}  // namespace

util::CountedString CommandOption(const std::vector<std::string>& parameters) {
  return util::UpperText(parameters.size() > 1 ? parameters[1] : std::string_view{});
}

bool IsHelpRequest(std::string_view firstParameter) {
  if (firstParameter.empty()) return true;
  for (const std::string_view word : kHelpWords) {
    if (firstParameter == word) return true;
  }
  return false;
}

ProgramOutcome RunProgram(const std::vector<std::string>& parameters) {
  ProgramRun run;
  return RunProgram(run, parameters);
}

ProgramOutcome RunProgram(ProgramRun& run, const std::vector<std::string>& parameters) {
  ProgramOutcome outcome;
  try {
    StartAndDispatch(run, parameters);
  } catch (const runenv::ProgramEnd& end) {
    outcome.exitCode = end.exitCode;
    outcome.report = end.report;
  } catch (const platform::RunError& error) {
    outcome.exitCode = error.Code();
    outcome.report = error.what();
  } catch (const platform::KeyboardInputEnded& ended) {
    outcome.exitCode = kInputEndedExitCode;
    outcome.report = ended.what();
  }
  run.environment.DoorExitHandler();
  if (const std::string& reason = run.environment.log.LogOffReason(); !reason.empty()) {
    outcome.notice = "tidewell: the activity log is off for this run (" + reason + ")";
  }
  return outcome;
}

}  // namespace app
