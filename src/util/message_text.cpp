/*
 * Decides once for the whole text whether it is UTF-8, so a single malformed byte turns all of it
 * into glyphs, and otherwise copies it character by character.
 */
#include "util/message_text.h"

#include <cstdint>

#include "util/cp437.h"
#include "util/utf8.h"

namespace util {
namespace {

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

void AppendGlyphs(std::string& text, std::string_view bytes) {
  for (const char ch : bytes) util::AppendGlyphUtf8(text, static_cast<std::uint8_t>(ch));
}

}  // namespace

std::string MessageText(std::string_view bytes) {
  std::string text;
  if (!IsValidUtf8(bytes)) {
    AppendGlyphs(text, bytes);
    return text;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t codePoint = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 1;
    // Overwrites the code point, which until here holds just the lead byte.
    if (codePoint >= 0x80) length = Utf8Character(bytes.substr(at), codePoint).value_or(1);
    const std::string_view character = bytes.substr(at, length);
    // Testing the code point instead of the bytes catches C1 controls: C2 9B is U+009B and becomes
    // two glyphs, while C3 9B is a letter and passes.
    if (IsControl(codePoint)) {
      AppendGlyphs(text, character);
    } else {
      text += character;
    }
    at += length;
  }
  return text;
}

}  // namespace util
