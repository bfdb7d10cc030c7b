#pragma once

// CREATE: compiles "Tidewell.txt" into the ANSI and ASCII news screens.
namespace app {

void CompileNews();

}  // namespace app
