/*
 * Hands over to EndProgram with code 0 and does nothing else.
 */
#include "app/config_editor.h"

#include "runenv/run_environment.h"

namespace app {

void ConfigEditor() {
  runenv::EndProgram(0);
}

}  // namespace app
