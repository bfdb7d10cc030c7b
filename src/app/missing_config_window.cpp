#include "app/missing_config_window.h"

#include "runenv/run_environment.h"

namespace app {

void ShowMissingConfigWindow() {
  runenv::EndProgram(0);
}

}  // namespace app
