#pragma once

#include "platform/fonts/cp437_font.h"

namespace platform {

// The code page 437 font for pictures, from the font files of Debian's packages in order of
// preference: the console's VGA font (console-setup-linux), then GNU Unifont (unifont) for
// the pictures of the control codes that the VGA font lacks. A file that is not there or
// cannot be read is passed over.
Cp437Font LoadSystemCp437Font();

}  // namespace platform
