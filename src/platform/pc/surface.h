#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pc/screen_buffer.h"

namespace platform {

class Machine;

// What a screen draws on: the machine's 80 x 25 cells, the text console's attribute and
// cursor, and the cursor's shape. A screen is handed the run's surface; it never looks for the
// machine itself.
//
// Two ways of writing: the text console writes at the cursor in the console's attribute, moves
// the cursor, wraps at column 80 and scrolls at row 25; the cells at a place are written as
// given, without moving the cursor. Without a terminal nobody sees the cells, so console
// text and text at a place also go out as plain text.
class Surface {
 public:
  explicit Surface(Machine& machine) : machine_(machine) {}

  Machine& Owner() const { return machine_; }
  ScreenBuffer& Screen() const;

  // The text console.

  // Starts the console of a run: the attribute of the cell under the cursor, blink cleared.
  void StartConsole() const;
  std::uint8_t TextAttribute() const;
  void SetTextAttribute(std::uint8_t attribute) const;
  // Writes the bytes at the cursor: BEL rings, BS moves left, CR goes to column 1, LF one row
  // down; every other byte is a glyph.
  void Write(std::string_view cp437) const;
  // Writes the bytes, then a line end.
  void WriteLine(std::string_view cp437 = {}) const;
  // Text from a file or a field: every byte is a glyph, BEL, BS, CR and LF included, so that no
  // byte of it acts on the screen or on a terminal.
  void WriteGlyphs(std::string_view cp437) const;
  // Writes the text as glyphs, then a line end.
  void WriteGlyphLine(std::string_view cp437) const;
  // Fills the screen with blanks in the console's attribute; cursor to column 1, row 1.
  void ClearScreen() const;
  // Moves the cursor; a position off the screen is ignored.
  void GotoXY(int column, int row) const;
  int WhereX() const;
  int WhereY() const;
  void SetCursorShape(CursorShape shape) const;

  // Cells at a place. A position is turned into a cell the way the video memory lays them
  // out, row after row, so a run that passes column 80 goes on at column 1 of the next row;
  // nothing is ever read or written outside the 2000 cells.

  // The cell at (column, row), or nullptr when that position lies before the first or after
  // the last cell of the screen.
  Cell* CellAt(int column, int row) const;
  // The character at (column, row); a blank off the screen.
  char CharAt(int column, int row) const;
  // Writes the characters from (column, row) on, each with the attribute.
  void WriteCells(int column, int row, std::uint8_t attribute, std::string_view text) const;
  // Text at a place in its colours, without moving the cursor; without a terminal the text also
  // goes out as a plain line of its own.
  void WriteAt(int column, int row, std::uint8_t foreground, std::uint8_t background,
               std::string_view text) const;
  // Spaces in the attribute on every row from y1 to y2, from x1 to the smaller of x2 and 80.
  void FillRect(int x1, int y1, int x2, int y2, std::uint8_t attribute) const;
  // Gives the cell its attribute and leaves its character.
  void SetAttribute(int column, int row, std::uint8_t attribute) const;
  // The cells of a rectangle, row by row, and their way back.
  std::vector<Cell> SaveRect(int x1, int y1, int x2, int y2) const;
  void RestoreRect(int x1, int y1, int x2, int y2, const std::vector<Cell>& saved) const;

 private:
  void PutGlyph(char ch) const;
  void LineFeed() const;

  Machine& machine_;
};

}  // namespace platform
