#include <cstdio>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/machine.h"
#include "platform/system_devices.h"
#include "platform/terminal_session.h"

int main(int argc, char** argv) {
  platform::SystemClock clock;
  platform::SystemRandom random;
  platform::TerminalSession terminal;
  platform::Machine machine(clock, terminal.Keys(), random, terminal.Output());
  platform::MachineScope installed(machine);

  const std::vector<std::string> parameters(argv + 1, argv + argc);
  const app::ProgramOutcome outcome = app::RunProgram(parameters);

  terminal.Finish(machine.Screen());
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());
  return outcome.exitCode;
}
