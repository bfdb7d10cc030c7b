#include "app/startup.h"

#include <new>
#include <optional>
#include <string>

#include "app/command_table.h"
#include "app/command_words.h"
#include "app/help_screen.h"
#include "app/missing_config_window.h"
#include "app/model/config_file.h"
#include "app/model/file_exists.h"
#include "app/model/file_roles.h"
#include "app/model/texts.h"
#include "console/door_console.h"
#include "platform/files/run_error.h"
#include "platform/pc/machine.h"
#include "runenv/door_log.h"
#include "runenv/run_environment.h"

namespace app {
namespace {

// The smallest terminal that shows the screen: 80 x 24 loses only the last row, which the
// screens keep free; a smaller one would hide a page's fields or the pager's status line.
constexpr platform::TerminalSize kSmallestTerminal{80, 24};

// Why the terminal the run would draw on cannot show the screen; empty when it can (or when the
// run writes plain text).
std::string TerminalTooSmall(const platform::Machine& machine) {
  const std::optional<platform::TerminalSize> size = machine.TerminalSizeNow();
  if (!size || (size->columns >= kSmallestTerminal.columns && size->rows >= kSmallestTerminal.rows))
    return {};
  return "tidewell: the terminal is " + std::to_string(size->columns) + " x " +
         std::to_string(size->rows) + "; the screen needs at least " +
         std::to_string(kSmallestTerminal.columns) + " x " + std::to_string(kSmallestTerminal.rows);
}

runenv::CommandOutcome StartAndDispatch(ProgramRun& run,
                                        const std::vector<std::string>& parameters) {
  platform::Machine& machine = run.ui.machine;
  runenv::ActivityLog& log = run.environment.log;
  const std::string_view first = parameters.empty() ? std::string_view{} : parameters[0];
  // Nothing for the help words and for a word that names no command.
  const CommandEntry* const command = FindCommand(first);
  if (command == nullptr || !command->readsKeys) {
    machine.Output().SwitchToPlainTextInBackground();
  }
  if (std::string tooSmall = command != nullptr && command->writesOnlyLines
                                 ? std::string()
                                 : TerminalTooSmall(machine);
      !tooSmall.empty()) {
    // Nothing is drawn on it, not even at the end.
    machine.Output().SwitchToPlainText();
    return {runenv::ExitCode::kTerminalTooSmall, std::move(tooSmall)};
  }
  run.ui.door.DoorClearScreen();

  if (FileExists(kConfigFileName)) {
    LoadConfig(run.config);
    run.screens = ScreenFileNames(run.config);
    log.SetLogFileName(run.config.LogFile().View());
    // A log that is one of the run's files would be written into: the command goes on without
    // the log so that the sysop can mend it, unless the clash stops it.
    if (const auto clash = LogClash(run.config, run.screens, log.NodeNumber())) {
      if (command != nullptr && command->stopsAtLogClash) {
        throw platform::RunError(platform::DosError::kAccessDenied, clash->Text());
      }
      log.TurnLogOff(clash->Text());
    }
    if (command == nullptr || !command->onlyReads) {
      log.DoorLog(std::string(kVersionText) + " Firing Up");
    }
  }

  if (IsHelpRequest(first)) return ShowHelp(run.ui.door, log);

  // An unknown first word needs the configuration as a command does, and then does nothing.
  if ((command == nullptr || command->needsConfig) && !FileExists(kConfigFileName)) {
    return ShowMissingConfigWindow(run.ui.door, run.ui.windows);
  }
  if (command == nullptr) return {};
  if (command->needsTerminal) {
    if (!machine.IsTerminal()) {
      return {runenv::ExitCode::kNoFullScreenTerminal,
              "tidewell: " + std::string(command->word) +
                  " needs a full-screen terminal on standard output"};
    }
    machine.StartReadingKeys();
  }
  return command->run({run, parameters});
}

}  // namespace

bool IsHelpRequest(std::string_view firstParameter) {
  if (firstParameter.empty()) return true;
  for (const std::string_view word : kHelpWords) {
    if (firstParameter == word) return true;
  }
  return false;
}

runenv::CommandOutcome RunProgram(ProgramRun& run, const std::vector<std::string>& parameters) {
  runenv::CommandOutcome end;
  // A failed file operation, keys that ran out and memory that ran out end the run wherever they
  // happen.
  try {
    end = StartAndDispatch(run, parameters);
  } catch (const platform::RunError& error) {
    end = {runenv::ExitCodeOf(error.Code()), error.what()};
  } catch (const platform::KeyboardInputEnded& ended) {
    end = {runenv::ExitCode::kKeyboardEnded, ended.what()};
  } catch (const std::bad_alloc&) {
    // Unwound, the run has given its memory back: enough for the end handler and the report.
    end = {runenv::ExitCode::kHeapOverflow, runenv::kHeapOverflowReport};
  }
  if (std::string word = UnknownWordNotice(parameters); !word.empty()) {
    end.notices.insert(end.notices.begin(), std::move(word));
  }
  run.environment.DoorExitHandler();
  if (const std::string& reason = run.environment.log.LogOffReason(); !reason.empty()) {
    end.notices.push_back("tidewell: the activity log is off for this run (" + reason + ")");
  }
  return end;
}

}  // namespace app
