/*
 * Writes the ANSI news screen: a fixed frame of escape sequences and code page 437 bytes, with one
 * news block's subject and nine text lines put into it. WriteAnsiPage sends the top of the frame,
 * the subject, the rest of the frame, then the text lines. The two frame strings are built once,
 * on first use, and kept for the run. Each part ends by placing the cursor for the next, and the
 * second frame part also relies on a cursor position saved by the first, so neither the order nor
 * the cursor moves can change alone.
 */
#include "app/create/ansi_page.h"

#include <array>
#include <string>

#include "app/create/page_lines.h"
#include "app/model/texts.h"

namespace app {
namespace {

// The frame is drawn in pieces of at most 70 bytes: a piece that stops in mid-drawing saves the
// cursor and the next one restores it, so the line end between them moves nothing on screen.
constexpr std::string_view kPieceA =
    "\x1B[u\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5"
    "\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\x1B[s";
// The first pair has no colour code of its own: it takes the plain colour that kPieceA sets just
// before saving the cursor. This piece therefore has to follow kPieceA directly.
constexpr std::string_view kPieceB =
    "\x1B[u\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m"
    "\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[s";
// Ends by setting the colour for the line after it, whose first pair again has none. The three
// pieces draw 8, 9 and 8 pairs, 50 columns together: on row 5 they start at column 8 and leave the
// cursor at column 58. This piece and kPieceA are exactly 70 bytes long, so neither can take
// another byte.
constexpr std::string_view kPieceC =
    "\x1B[u\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5"
    "\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\x1B[s";

// A run of the double horizontal line. The view points into a static string, so it stays valid
// after the call; a length over 80 gives only 80.
std::string_view DoubleLine(std::size_t length) {
  static const std::string line(80, '\xCD');
  return std::string_view(line).substr(0, length);
}

// File lines 1 to 5: clear screen, title and credit, the subject row and the top of the frame;
// then line 6 up to the subject's colour.
const std::string& FrameTop() {
  // The title row starts at column 8, and its right corner meets the frame's edge at column 72
  // only if kRelease and kFrameCredit take 22 columns together. The lengths 41 and 22 below it
  // fill columns 9 to 71 of row 4. The last cursor move puts the subject at column 20 of row 3.
  static const std::string top =
      JoinLines({
          /* 1 */ {"\x1B[?7h\x1B[40m\x1B[2J\x05\x1B[2;1H\x1B[7C\x1B[0;1;34m\xD5[\x1B[33mTideWell ",
                   kRelease, "\x1B[34m]", DoubleLine(8), "\x1B[s"},
          /* 2 */
          {"\x1B[u", DoubleLine(20), "[\x1B[33m", kFrameCredit, "\x1B[34m]\xB8\x1B[3;1H    \x1B[s"},
          /* 3 */
          {"\x1B[u\x1B[30m\xDA\x1B[0m\xC4\xC2\x1B[1;34m\xB3 \x1B[31mSubject "
           ":\x1B[53C\x1B[34m\xB3\x1B[0m\xC2\x1B[1m\xC4\x1B[0m\xBF"},
          /* 4 */ {"\x1B[4;1H    \xC3\x1B[1;30m\xC4\xC5\x1B[34m\xD4", DoubleLine(41), "\x1B[s"},
          /* 5 */
          {"\x1B[u", DoubleLine(22),
           "\xBE\x1B[30m\xC5\x1B[37m\xC4\x1B[0m\xB4\x1B[5;1H    \x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[s"},
      }) +
      "\x1B[3;20H";
  return top;
}

// The end of file line 6, lines 7 to 38 (the rest of the frame, drawn after the subject), and
// line 39 up to the colour of text line 9.
const std::string& FrameRest() {
  static const std::string rest =
      std::string(kLineEnd) +
      JoinLines({
          /* 7 */ {kPieceA},
          /* 8 */ {kPieceB},
          /* 9 */ {kPieceC},
          /* 10 */
          {"\x1B[u\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;"
           "30m\xC4\xC5\x1B[37m\xC4\xC5\xC4\xC5\x1B[30m\xC4\xB4\x1B[6;1H   \x1B[s"},
          /* 11 */
          {"\x1B[u "
           "\xC3\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B["
           "0m\xC4\xC5\x1B[1;"
           "30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[s"},
          /* 12 */ {kPieceA},
          /* 13 */ {kPieceB},
          /* 14 */ {kPieceC},
          /* 15 */
          {"\x1B[u\xC4\xC5\xC4\xB4\x1B[7;1H    "
           "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B["
           "37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[s"},
          /* 16 */ {kPieceA},
          /* 17 */ {kPieceB},
          /* 18 */ {kPieceC},
          /* 19 */
          {"\x1B[u\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\x1B[0m\xB4\x1B[8;1H    "
           "\x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[1;34m\xD5[\x1B[31mN\x1B[s"},
          /* 20 */ {"\x1B[uewsText\x1B[34m]", DoubleLine(51), "\x1B[s"},
          /* 21 */
          {"\x1B[u\xCD\xCD\xB8\x1B[0m\xC5\x1B[1;30m\xC4\xB4\x1B[9;1H    "
           "\xC3\x1B[37m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[37m\xC5\xC4\xB4\x1B[10;1H  \x1B[s"},
          /* 22 */
          {"\x1B[u  "
           "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[30m\xC5\x1B[37m\xC4\x1B["
           "0m\xB4\x1B[11;1H    \x1B[1m\xC3\x1B[s"},
          /* 23 */
          {"\x1B[u\x1B[0m\xC4\xC5\x1B[1;34m\xB3\x1B[63C\xB3\x1B[0m\xC5\x1B[1;30m\xC4\xB4\x1B[12;1H "
           "   "
           "\xC3\x1B[37m\xC4\xC5\x1B[34m\xB3\x1B[63C\x1B[s"},
          /* 24 */
          {"\x1B[u\xB3\x1B[37m\xC5\xC4\xB4\x1B[13;1H    "
           "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[30m\xC5\x1B[37m\xC4\x1B["
           "0m\xB4"},
          /* 25 */
          {"\x1B[14;1H    "
           "\x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[1;34m\xB3\x1B[63C\xB3\x1B[0m\xC5\x1B[1;30m\xC4\xB4\x1B["
           "15;"
           "1H    \xC3\x1B[37m\x1B[s"},
          /* 26 */
          {"\x1B[u\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[37m\xC5\xC4\xB4\x1B[16;1H    "
           "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[30m\x1B[s"},
          /* 27 */
          {"\x1B[u\xC5\x1B[37m\xC4\x1B[0m\xB4\x1B[17;1H    "
           "\x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[1;34m\xB3\x1B[63C\xB3\x1B[0m\xC5\x1B[1;30m\xC4\xB4"},
          /* 28 */
          {"\x1B[18;1H    \xC3\xC4\x1B[37m\xC5\x1B[34m\xD4", DoubleLine(35), "[\x1B[31mP\x1B[s"},
          /* 29 */
          {"\x1B[uress Return After "
           "Reading\x1B[34m]\xBE\x1B[37m\xC5\x1B[0m\xC4\x1B[1m\xB4\x1B[19;1H   "
           " \x1B[0m\xC3\x1B[s"},
          /* 30 */ {kPieceA},
          /* 31 */ {kPieceB},
          /* 32 */ {kPieceC},
          /* 33 */
          {"\x1B[u\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;"
           "30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[s"},
          /* 34 */
          {"\x1B[u\x1B[37m\xC4\x1B[0m\xB4\x1B[20;1H    "
           "\x1B[1m\xC0\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;"
           "30m\xC4\xC1\x1B[s"},
          /* 35 */
          {"\x1B[u\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B["
           "0m\xC4\xC1\x1B["
           "1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\x1B[s"},
          /* 36 */
          {"\x1B[u\xC4\xC1\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B["
           "0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B[30m\xC4\xC1\x1B[0m\x1B[s"},
          /* 37 */
          {"\x1B[u\xC4\xC1\x1B[1m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B["
           "30m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[s"},
          /* 38 */ {"\x1B[u\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xD9\x1B[21;1H\x1B[0m"},
      }) +
      "\x1B[17;10H";
  return rest;
}

// What follows text line k (k = 1 to 9): the end of its file line and the start of the next one,
// at column 10 of the row above; after text line 1 the page ends with the byte 01 on row 20.
constexpr std::array<std::string_view, kNewsTextLines> kAfterTextLine{"\x1B[0m\x1B[20;78H\x01\r\n",
                                                                      "\r\n\x1B[9;10H",
                                                                      "\r\n\x1B[10;10H",
                                                                      "\r\n\x1B[11;10H",
                                                                      "\r\n\x1B[12;10H",
                                                                      "\r\n\x1B[13;10H",
                                                                      "\r\n\x1B[14;10H",
                                                                      "\r\n\x1B[15;10H",
                                                                      "\r\n\x1B[16;10H"};

}  // namespace

// Both colours go out just as given: nothing here turns a colour number into an escape sequence.
void WriteAnsiPage(ScreenWriter& out, const NewsBlock& block, std::string_view textColor,
                   std::string_view subjectColor) {
  out.WriteFixed(FrameTop());
  out.WriteEach([&](const auto& put) {
    put(subjectColor);
    // Row 3 of the frame is already drawn, so from column 20 there is room for 52 characters
    // before the border at column 72.
    put(block.subject.View());
  });
  out.WriteFixed(FrameRest());
  // The text lines go last, from the bottom up (rows 17 to 9).
  out.WriteEach([&](const auto& put) {
    // The test comes before the decrement, so the body sees 8 down to 0 and the unsigned index
    // never wraps there. Index 8 is written on row 17, where FrameRest left the cursor.
    for (std::size_t line = kNewsTextLines; line-- > 0;) {
      put(textColor);
      // Text starts at column 10, which leaves 62 columns before the right border.
      put(block.textLines[line].View());
      // Each entry moves to the row of the next lower index, which holds only for this downward
      // order: entry 8 goes to row 16 for index 7, and entry 0 resets the colour and ends the
      // page.
      put(kAfterTextLine[line]);
    }
  });
}

}  // namespace app
