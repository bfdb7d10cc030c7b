#pragma once

// The area under the configuration menu that every page draws in: its frame and its wipe.
namespace app {

// The dark grey frame on rows 13 to 17, columns 1 to 69.
void DrawPageFrame();
// Blanks rows 13 to 18, columns 1 to 71.
void WipePageArea();

}  // namespace app
