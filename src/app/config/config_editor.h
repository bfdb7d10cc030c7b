#pragma once

#include "app/model/config_file.h"
#include "runenv/command_outcome.h"
#include "ui/user_interface.h"

// CONFIG: the full-screen configuration editor, on the run's toolkit and configuration. It
// returns only through its save dialog.
namespace app {

runenv::CommandOutcome ConfigEditor(ui::UserInterface& ui, NewsConfig& config);

}  // namespace app
