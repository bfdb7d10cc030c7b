#pragma once

#include <memory>

#include "platform/files/byte_sink.h"

namespace app {

// Bytes written to the console at the cursor like any other text: every byte shows as its glyph
// (only the bell and the line controls act), so a screen file never drives the terminal.
std::unique_ptr<platform::ByteSink> ConsoleBytes();

}  // namespace app
