#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_version.h"
#include "app/startup.h"
#include "platform/run_error.h"
#include "platform/standard_streams.h"
#include "platform/system_machine.h"

namespace {
constexpr int kUnexpectedFailure = 1;
}

int main(int argc, char** argv) {
  // Asked for its version, the program answers before it touches the terminal or any file.
  platform::KeepStandardStreamsApart();
  if (argc > 1 && std::string_view(argv[1]) == "--version") {
    std::printf("%.*s %.*s\n", static_cast<int>(app::kProgramName.size()), app::kProgramName.data(),
                static_cast<int>(app::kProgramVersion.size()), app::kProgramVersion.data());
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
    const platform::RunError lost(platform::kDiskWriteError, "standard output");
    std::fprintf(stderr, "%s\n", lost.what());
    return platform::kDiskWriteError;
  }

  platform::SystemMachine system;
  platform::Machine& machine = system.Installed();

  const std::vector<std::string> parameters(argv + 1, argv + argc);
  app::ProgramOutcome outcome;
  try {
    outcome = app::RunProgram(parameters);
  } catch (const std::exception& unexpected) {
    // Whatever went wrong, the terminal is put back before the program ends.
    outcome.exitCode = kUnexpectedFailure;
    outcome.report = std::string("tidewell: ") + unexpected.what();
  }

  // A message goes below the screen, never over it.
  system.Terminal().Finish(
      machine.Screen(), outcome.report.empty() ? platform::TerminalSession::EndPlace::kAtCursor
                                               : platform::TerminalSession::EndPlace::kBelowScreen);
  if (!outcome.notice.empty()) std::fprintf(stderr, "%s\n", outcome.notice.c_str());
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  return outcome.exitCode;
}
