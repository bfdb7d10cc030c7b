#pragma once

#include <memory>

#include "platform/files/byte_sink.h"
#include "platform/pc/surface.h"

namespace app {

// Bytes written to the surface's console at the cursor like any other text: every byte shows as its
// glyph (only the bell and the line controls act), so a screen file never drives the terminal.
std::unique_ptr<platform::ByteSink> ConsoleBytes(const platform::Surface& console);

}  // namespace app
