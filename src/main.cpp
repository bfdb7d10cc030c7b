#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/plain_answers.h"
#include "app/startup.h"
#include "platform/files/run_error.h"
#include "platform/files/standard_streams.h"
#include "platform/terminal/system_machine.h"
#include "runenv/command_outcome.h"
#include "util/message_text.h"

int main(int argc, char** argv) {
  // Asked for its version or its usage, the program answers before it touches the terminal or
  // any file.
  platform::KeepStandardStreamsApart();
  if (argc > 1) {
    if (const auto answer = app::AnswerPlainRequest(argv[1])) {
      if (!answer->report.empty()) std::fprintf(stderr, "%s\n", answer->report.c_str());
      return runenv::ExitNumber(answer->exitCode);
    }
  }

  platform::SystemMachine system;
  platform::Machine& machine = system.RunMachine();

  const std::vector<std::string> parameters(argv + 1, argv + argc);
  runenv::CommandOutcome outcome;
  try {
    app::ProgramRun run(machine);
    outcome = app::RunProgram(run, parameters);
  } catch (const std::bad_alloc&) {
    outcome.exitCode = runenv::ExitCode::kHeapOverflow;
    outcome.report = runenv::kHeapOverflowReport;
  } catch (const std::exception& unexpected) {
    // Whatever went wrong, the terminal is put back before the program ends.
    outcome.exitCode = runenv::ExitCode::kUnexpectedFailure;
    outcome.report = std::string("tidewell: ") + unexpected.what();
  }

  // A message goes below the screen, never over it.
  system.Terminal().Finish(
      machine.Screen(), outcome.report.empty() ? platform::TerminalSession::EndPlace::kAtCursor
                                               : platform::TerminalSession::EndPlace::kBelowScreen);
  // The notice and the report may hold a name from the configuration or the disk: none of its
  // bytes may act on the terminal.
  for (const std::string& notice : outcome.notices) {
    std::fprintf(stderr, "%s\n", util::MessageText(notice).c_str());
  }
  if (!outcome.report.empty()) {
    std::fprintf(stderr, "%s\n", util::MessageText(outcome.report).c_str());
  }
  return runenv::ExitNumber(outcome.exitCode);
}
