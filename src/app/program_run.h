#pragma once

#include "app/model/config_file.h"
#include "app/model/file_roles.h"
#include "platform/pc/machine.h"
#include "runenv/run_environment.h"
#include "ui/user_interface.h"

// Everything one run of the program keeps while it runs, built afresh for every run, so that
// a test can run the program more than once in one process. Each layer's part knows only its
// own layer and those below it; the commands get the parts they need.
namespace app {

struct ProgramRun {
  // The module start-ups in their order, on the machine the run draws on and reads keys from:
  // the console (its attribute that of the cell under the cursor), the window manager, the
  // field editor, the run environment (the start directory).
  explicit ProgramRun(platform::Machine& machine);
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  ui::UserInterface ui;
  runenv::RunEnvironment environment{ui.machine};
  NewsConfig config;  // empty until the configuration file is read
  // The configured screens' names on the file system, turned so once as the file is read.
  ScreenFiles screens;
};

}  // namespace app
