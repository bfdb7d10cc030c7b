/*
 * Builds a self-contained web page as strings, leaving the writing to the caller. The pieces
 * belong together in one order: WebPageStart once, WebPageScreen for each page, then WebPageEnd,
 * which closes the tags the start left open. The start defines a style class for each palette
 * colour and for blinking, and the screens refer to those classes by name, so the two must change
 * together.
 */
#include "app/view/web_page.h"

#include <cstdio>

#include "platform/pc/pc_colors.h"
#include "platform/pc/pc_palette.h"
#include "util/cp437.h"

namespace app {
namespace {

// The screen's own colours need no class: light grey on black.
constexpr int kPlainForeground = platform::kLightGrey;
constexpr int kPlainBackground = platform::kBlack;

std::string HexColor(const platform::Rgb& color) {
  // Room for "#", six digits and the closing null, which is enough while each component is at most
  // 255.
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.red, color.green, color.blue);
  return hex;
}

// .f0 to .f15 for the foreground colours, .g0 to .g15 for the backgrounds.
std::string ColorRules() {
  std::string rules;
  for (std::size_t color = 0; color < platform::kPcPalette.size(); ++color) {
    const std::string hex = HexColor(platform::kPcPalette[color]);
    rules += ".f" + std::to_string(color) + "{color:" + hex + "}.g" + std::to_string(color) +
             "{background:" + hex + "}\n";
  }
  return rules;
}

// Works byte by byte, which is sound for UTF-8 because the bytes of a multi-byte character are all
// 0x80 or above and cannot match the characters escaped here.
void AppendEscaped(std::string& html, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += c;
    }
  }
}

struct CellLook {
  int foreground;
  int background;
  bool blinks;
  bool operator==(const CellLook&) const = default;
};

// The top attribute bit means either a bright background or blinking, not both. Attribute 0x9F
// gives foreground 15 on background 9 with iCE colours, and 15 on background 1, blinking, without
// them.
CellLook LookOf(std::uint8_t attribute, bool iceColors) {
  const int background = attribute >> platform::kBackgroundShift;
  const bool blinkBit = (attribute & platform::kBlinkBit) != 0;
  return {attribute & platform::kForegroundBits, iceColors ? background : background & 0x07,
          blinkBit && !iceColors};
}

// Gives the value of a class attribute, empty for a plain look: a blinking 15 on 1 becomes "f15 g1
// k", and 7 on 0 becomes nothing.
std::string ClassesOf(const CellLook& look) {
  // Built a piece at a time: GCC 12 takes "f" + std::to_string(n) for an overlapping copy.
  std::string classes;
  auto add = [&classes](char kind, std::string_view number) {
    if (!classes.empty()) classes += ' ';
    classes += kind;
    classes += number;
  };
  // A colour left out here is inherited from the .screen rule in WebPageStart, so that rule's two
  // colours must stay equal to the plain ones.
  if (look.foreground != kPlainForeground) add('f', std::to_string(look.foreground));
  if (look.background != kPlainBackground) add('g', std::to_string(look.background));
  if (look.blinks) add('k', {});
  return classes;
}

}  // namespace

// The title is escaped but not converted, so it must already be UTF-8 to agree with the declared
// charset. The content policy allows inline styles and nothing else, so a script, image or linked
// font added to the page would be blocked.
std::string WebPageStart(std::string_view title) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
      "'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  AppendEscaped(html, title);
  html +=
      "</title>\n<style>\n"
      "body{margin:0;padding:16px;background:#1c2833}\n"
      // One line a row, no taller than the glyphs, so that box-drawing lines meet; the screen
      // is as wide as its 80 cells.
      ".screen{margin:0 0 16px;padding:0;width:max-content;overflow:hidden;color:#aaaaaa;"
      "background:#000000;font:16px/1 \"DejaVu Sans Mono\",\"Cascadia Mono\",Consolas,Menlo,"
      "\"Liberation Mono\",\"Noto Sans Mono\",monospace;font-variant-ligatures:none}\n" +
      ColorRules() +
      ".k{animation:blink 1.07s step-end infinite}\n"
      "@keyframes blink{50%{color:transparent}}\n"
      // Stopped, blinking text shows as it does while it is on.
      "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n"
      "</style>\n</head>\n<body>\n";
  return html;
}

// Neighbouring cells of equal look share one span, and a run ends with its row. The page number
// becomes the element's id, so it must differ between the screens of one document.
std::string WebPageScreen(const platform::ScreenBuffer& page, bool iceColors, int pageNumber) {
  std::string html = "<pre class=\"screen\" id=\"page-" + std::to_string(pageNumber) + "\">";
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (row > 1) html += '\n';
    int column = 1;
    while (column <= platform::kScreenColumns) {
      const CellLook look = LookOf(page.At(column, row).attribute, iceColors);
      std::string text;
      // The first cell equals its own look, so each run takes at least one cell and the outer loop
      // moves on.
      for (; column <= platform::kScreenColumns &&
             LookOf(page.At(column, row).attribute, iceColors) == look;
           ++column) {
        util::AppendGlyphUtf8(text, page.At(column, row).character);
      }
      const std::string classes = ClassesOf(look);
      if (!classes.empty()) html += "<span class=\"" + classes + "\">";
      AppendEscaped(html, text);
      if (!classes.empty()) html += "</span>";
    }
  }
  return html + "</pre>\n";
}

std::string WebPageEnd() {
  return "</body>\n</html>\n";
}

}  // namespace app
