#pragma once

#include <cstdint>
#include <string_view>

// The PC text console of the installed machine (platform::Surface, on the machine
// MachineScope installed): for the callers that are not handed the run's surface. Writing at
// the cursor in the current text attribute, line ends, clearing and cursor moves. Without a
// terminal the written text also goes to standard output as plain text.
namespace platform::console {

// Starts the console of a run: the attribute of the cell under the cursor, blink cleared.
void ConsoleInit();

std::uint8_t TextAttribute();
void SetTextAttribute(std::uint8_t attribute);

// Writes the bytes at the cursor: BEL rings, BS moves left, CR goes to column 1, LF one row
// down; every other byte is a glyph. Writing wraps at column 80 and scrolls at row 25.
void Write(std::string_view cp437);
// Writes the bytes, then a line end.
void WriteLine(std::string_view cp437 = {});
// Text from a file or a field: every byte is a glyph, BEL, BS, CR and LF included, so that no
// byte of it acts on the screen or on a terminal.
void WriteGlyphs(std::string_view cp437);
// Writes the text as glyphs, then a line end.
void WriteGlyphLine(std::string_view cp437);

// Fills the screen with blanks in the current attribute; cursor to column 1, row 1.
void ClearScreen();
// Moves the cursor; a position off the screen is ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();

}  // namespace platform::console
