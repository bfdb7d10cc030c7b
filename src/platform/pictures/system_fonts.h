#pragma once

#include "platform/fonts/cp437_font.h"

namespace platform {

// The code page 437 font for pictures, from the font files of Debian's packages in order of
// preference: the console's VGA font (console-setup-linux), then the same package's fuller VGA
// font for the glyphs the first has only as stand-ins (its single lines stand in for the double
// lines, its arrows for the triangles), then GNU Unifont (unifont) for what both lack. A file
// that is not there or cannot be read is passed over.
Cp437Font LoadSystemCp437Font();

}  // namespace platform
