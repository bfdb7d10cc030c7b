// The picture font's readers on any bytes: a PSF console font and Unifont's .hex text. Neither
// reads outside the bytes (the sanitizers see to that); the PSF reader gives code points of
// sixteen bits only, and the hex reader only the code points asked for.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/fonts/cp437_font.h"
#include "platform/fonts/hex_font.h"
#include "platform/fonts/psf_font.h"
#include "require.h"

using testkit::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto psf = platform::ReadPsfFont(bytes)) {
    for (const auto& [codePoint, glyph] : *psf) Require(codePoint <= 0xFFFF);
  }
  static const std::set<char32_t> wanted = platform::Cp437CodePoints();
  for (const auto& [codePoint, glyph] : platform::ReadHexFont(bytes, wanted)) {
    Require(wanted.contains(codePoint));
  }
  return 0;
}
