#include "platform/pc/text_console.h"

#include "platform/pc/machine.h"
#include "platform/pc/surface.h"

// The text console of the installed machine's surface, for the callers that are not handed the
// run's surface.
namespace platform::console {
namespace {

Surface Installed() {
  return Surface(TheMachine());
}

}  // namespace

void ConsoleInit() {
  Installed().StartConsole();
}

std::uint8_t TextAttribute() {
  return Installed().TextAttribute();
}
void SetTextAttribute(std::uint8_t attribute) {
  Installed().SetTextAttribute(attribute);
}

void Write(std::string_view cp437) {
  Installed().Write(cp437);
}

void WriteGlyphs(std::string_view cp437) {
  Installed().WriteGlyphs(cp437);
}

void WriteGlyphLine(std::string_view cp437) {
  Installed().WriteGlyphLine(cp437);
}

void WriteLine(std::string_view cp437) {
  Installed().WriteLine(cp437);
}

void ClearScreen() {
  Installed().ClearScreen();
}

void GotoXY(int column, int row) {
  Installed().GotoXY(column, row);
}

int WhereX() {
  return Installed().WhereX();
}
int WhereY() {
  return Installed().WhereY();
}

}  // namespace platform::console
