#pragma once

#include "app/model/config_file.h"
#include "ui/user_interface.h"

// CONFIG: the full-screen configuration editor, on the run's toolkit and configuration. It
// always ends the program itself.
namespace app {

[[noreturn]] void ConfigEditor(ui::UserInterface& ui, NewsConfig& config);

}  // namespace app
