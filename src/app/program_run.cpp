#include "app/program_run.h"

#include "platform/pc/text_console.h"

namespace app {

ProgramRun::ProgramRun() {
  platform::console::ConsoleInit();
}

}  // namespace app
