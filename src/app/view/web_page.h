#pragma once

#include <string>
#include <string_view>

#include "platform/pc/screen_buffer.h"

// The pages of a screen as one self-contained web page: each page 80 x 25 cells of selectable
// text (code page 437 shown as its Unicode glyphs) in the sixteen VGA colours, blinking cells
// blinking by a CSS animation that stops, with the text on, where the reader asks for reduced
// motion. No script, and nothing loaded from elsewhere. Built in three parts, so that pages can
// be written one after another as they come.
namespace app {

// From the document's start to the opening of its body; the title is UTF-8 text.
std::string WebPageStart(std::string_view title);

// One page. With iCE colours the blink bit makes the background bright instead of blinking, as
// a caller's terminal shows it after ESC[?33h.
std::string WebPageScreen(const platform::ScreenBuffer& page, bool iceColors, int pageNumber);

// The document's end.
std::string WebPageEnd();

}  // namespace app
