/*
 * Builds, as plain byte strings, the two pages expected for one news block: a coloured one drawn
 * with cursor sequences and a plain one made of fixed-width rows. Each page function takes a
 * Block, passes its rows through Lines and returns the whole page, so a comparison also covers the
 * order of the pieces and their line ends. The frames are code page 437 bytes, not UTF-8. Nothing
 * is kept between calls.
 */
#pragma once

// The news screens' pages as a sysop's BBS receives them, written out line by line from the
// page layouts, independently of the program's page writers.

#include <array>
#include <string>
#include <string_view>

#include "app/model/texts.h"

namespace expected {

// A block as the program keeps it: the subject (up to 255) and nine text lines (up to 80).
struct Block {
  // AnsiPage sends this whole, whatever its length; AsciiPage keeps the first 51 characters.
  std::string subject;
  // Index 0 is the top row of the text box and index 8 the bottom one; an unused line is an empty
  // string and still gets its row.
  std::array<std::string, 9> text;
};

// The last line gets its CR LF too, so results can be appended to one another without a separator,
// as AsciiPage does.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  return joined;
}

// Needed for pieces of more than one byte, which the fill constructor of std::string cannot
// repeat: 34 times the pair C4 C5 gives 68 bytes. A count of zero or less gives an empty string.
inline std::string Times(int count, std::string_view piece) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += piece;
  return repeated;
}

// The colours go into the page as they are, right after a cursor position, so each must be a
// complete escape sequence. The frame comes first and the block's text is written over it: the
// subject from column 20 of row 3, the nine lines from column 10 of rows 17 up to 9. Nothing is
// padded or cut here, so a line of more than 62 characters runs over the right border in column
// 72.
inline std::string AnsiPage(const Block& block, std::string_view textColor,
                            std::string_view subjectColor) {
  // The credit is taken from the program's own constant, so a change to its wording alters the
  // expected pages along with the real ones.
  const std::string credit(app::kFrameCredit);
  const std::string text = std::string(textColor);
  // The three lattice pieces that the page repeats.
  const std::string pieceA = std::string(
      "\x1B[u\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B["
      "37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\x1B[s");
  // Starts without a colour of its own and relies on the reset that pieceA ends with, so it has to
  // follow pieceA. The three pieces hold 8, 9 and 8 pairs, 25 in all.
  const std::string pieceB = std::string(
      "\x1B[u\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B["
      "37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[s");
  const std::string pieceC = std::string(
      "\x1B[u\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;"
      "30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\x1B[s");
  return Lines({
      /* 1 */ std::string("\x1B[?7h\x1B[40m\x1B[2J") + '\x05' +
          "\x1B[2;1H\x1B[7C\x1B[0;1;34m\xD5[\x1B[33mTideWell 1.00\x1B[34m]" +
          std::string(8, '\xCD') + "\x1B[s",
      /* 2 */
      std::string("\x1B[u" + std::string(20, '\xCD') + "[\x1B[33m" + credit +
                  "\x1B[34m]\xB8\x1B[3;1H    \x1B[s"),
      /* 3 */
      std::string("\x1B[u\x1B[30m\xDA\x1B[0m\xC4\xC2\x1B[1;34m\xB3 \x1B[31mSubject "
                  ":\x1B[53C\x1B[34m\xB3\x1B[0m\xC2\x1B[1m\xC4\x1B[0m\xBF"),
      /* 4 */
      std::string("\x1B[4;1H    \xC3\x1B[1;30m\xC4\xC5\x1B[34m\xD4" + std::string(41, '\xCD') +
                  "\x1B[s"),
      /* 5 */
      std::string(
          "\x1B[u" + std::string(22, '\xCD') +
          "\xBE\x1B[30m\xC5\x1B[37m\xC4\x1B[0m\xB4\x1B[5;1H    \x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[s"),
      /* 6 */ "\x1B[3;20H" + std::string(subjectColor) + block.subject,
      /* 7 */ pieceA,
      /* 8 */ pieceB,
      /* 9 */ pieceC,
      /* 10 */
      std::string(
          "\x1B[u\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;"
          "30m\xC4\xC5\x1B[37m\xC4\xC5\xC4\xC5\x1B[30m\xC4\xB4\x1B[6;1H   \x1B[s"),
      /* 11 */
      std::string("\x1B[u "
                  "\xC3\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B["
                  "0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[s"),
      /* 12 */ pieceA,
      /* 13 */ pieceB,
      /* 14 */ pieceC,
      /* 15 */
      std::string("\x1B[u\xC4\xC5\xC4\xB4\x1B[7;1H    "
                  "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;"
                  "30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[s"),
      /* 16 */ pieceA,
      /* 17 */ pieceB,
      /* 18 */ pieceC,
      /* 19 */
      std::string("\x1B[u\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\x1B[0m\xB4\x1B[8;1H "
                  "   \x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[1;34m\xD5[\x1B[31mN\x1B[s"),
      /* 20 */ std::string("\x1B[uewsText\x1B[34m]" + std::string(51, '\xCD') + "\x1B[s"),
      /* 21 */
      std::string(
          "\x1B[u\xCD\xCD\xB8\x1B[0m\xC5\x1B[1;30m\xC4\xB4\x1B[9;1H    "
          "\xC3\x1B[37m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[37m\xC5\xC4\xB4\x1B[10;1H  \x1B[s"),
      /* 22 */
      std::string("\x1B[u  "
                  "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[30m\xC5\x1B["
                  "37m\xC4\x1B[0m\xB4\x1B[11;1H    \x1B[1m\xC3\x1B[s"),
      /* 23 */
      std::string("\x1B[u\x1B[0m\xC4\xC5\x1B[1;34m\xB3\x1B[63C\xB3\x1B[0m\xC5\x1B[1;"
                  "30m\xC4\xB4\x1B[12;1H    \xC3\x1B[37m\xC4\xC5\x1B[34m\xB3\x1B[63C\x1B[s"),
      /* 24 */
      std::string("\x1B[u\xB3\x1B[37m\xC5\xC4\xB4\x1B[13;1H    "
                  "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[30m\xC5\x1B["
                  "37m\xC4\x1B[0m\xB4"),
      /* 25 */
      std::string("\x1B[14;1H    "
                  "\x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[1;34m\xB3\x1B[63C\xB3\x1B[0m\xC5\x1B[1;"
                  "30m\xC4\xB4\x1B[15;1H    \xC3\x1B[37m\x1B[s"),
      /* 26 */
      std::string("\x1B[u\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[37m\xC5\xC4\xB4\x1B[16;1H    "
                  "\x1B[0m\xC3\x1B[1;30m\xC4\xC5\x1B[34m\xB3\x1B[63C\xB3\x1B[30m\x1B[s"),
      /* 27 */
      std::string(
          "\x1B[u\xC5\x1B[37m\xC4\x1B[0m\xB4\x1B[17;1H    "
          "\x1B[1m\xC3\x1B[0m\xC4\xC5\x1B[1;34m\xB3\x1B[63C\xB3\x1B[0m\xC5\x1B[1;30m\xC4\xB4"),
      /* 28 */
      std::string("\x1B[18;1H    \xC3\xC4\x1B[37m\xC5\x1B[34m\xD4" + std::string(35, '\xCD') +
                  "[\x1B[31mP\x1B[s"),
      /* 29 */
      std::string(
          "\x1B[uress Return After "
          "Reading\x1B[34m]\xBE\x1B[37m\xC5\x1B[0m\xC4\x1B[1m\xB4\x1B[19;1H    \x1B[0m\xC3\x1B[s"),
      /* 30 */ pieceA,
      /* 31 */ pieceB,
      /* 32 */ pieceC,
      /* 33 */
      std::string(
          "\x1B[u\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;"
          "30m\xC4\xC5\x1B[37m\xC4\xC5\x1B[0m\xC4\xC5\x1B[1;30m\xC4\xC5\x1B[s"),
      /* 34 */
      std::string("\x1B[u\x1B[37m\xC4\x1B[0m\xB4\x1B[20;1H    "
                  "\x1B[1m\xC0\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B["
                  "1;30m\xC4\xC1\x1B[s"),
      /* 35 */
      std::string("\x1B[u\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B["
                  "0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\x1B[s"),
      /* 36 */
      std::string(
          "\x1B[u\xC4\xC1\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B["
          "0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B[30m\xC4\xC1\x1B[0m\x1B[s"),
      /* 37 */
      std::string(
          "\x1B[u\xC4\xC1\x1B[1m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[37m\xC4\xC1\x1B["
          "30m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xC1\x1B[s"),
      /* 38 */
      std::string("\x1B[u\x1B[37m\xC4\xC1\x1B[0m\xC4\xC1\x1B[1;30m\xC4\xD9\x1B[21;1H\x1B[0m"),
      /* 39 */ "\x1B[17;10H" + text + block.text[8],
      /* 40 */ "\x1B[16;10H" + text + block.text[7],
      /* 41 */ "\x1B[15;10H" + text + block.text[6],
      /* 42 */ "\x1B[14;10H" + text + block.text[5],
      /* 43 */ "\x1B[13;10H" + text + block.text[4],
      /* 44 */ "\x1B[12;10H" + text + block.text[3],
      /* 45 */ "\x1B[11;10H" + text + block.text[2],
      /* 46 */ "\x1B[10;10H" + text + block.text[1],
      /* 47 */ "\x1B[9;10H" + text + block.text[0] + "\x1B[0m\x1B[20;78H\x01",
  });
}

// The text, then blanks up to the width, or its first width characters.
inline std::string Field(const std::string& text, std::size_t width) {
  // The 63 added blanks fill any width up to 63 even for an empty text; a larger width could come
  // out short. The callers use 51 and 62: a text of 3 characters grows to 66 and is cut to 62.
  return (text + std::string(63, ' ')).substr(0, width);
}

// Without cursor sequences the frame only lines up if each row has the right length, so the
// block's strings go through Field. The visible rows are meant to be 75 columns wide; the subject
// row is 4 + 4 + 11 + 51 + 1 + 4.
inline std::string AsciiPage(const Block& block) {
  const std::string credit(app::kFrameCredit);
  // 4 blanks, the left edge, 34 pairs and the 2 closing bytes: 4 + 1 + 68 + 2 = 75 columns.
  const std::string lattice = "    \xC3" + Times(34, "\xC4\xC5") + "\xC4\xB4";
  std::string page = Lines({
      /* 1 */ std::string(75, ' '),
      /* 2 */ std::string(7, ' ') + "\xD5[TideWell 1.00]" + Times(28, "\xCD") + "[" + credit +
          "]\xB8   ",
      /* 3 */ "    \xDA\xC4\xC2\xB3 Subject : " + Field(block.subject, 51) + " \xB3\xC2\xC4\xBF",
      /* 4 */ "    \xC3\xC4\xC5\xD4" + Times(63, "\xCD") + "\xBE\xC5\xC4\xB4",
      /* 5 */ lattice,
      /* 6 */ lattice,
      /* 7 */ lattice,
      /* 8 */ "    \xC3\xC4\xC5\xD5[NewsText]" + Times(53, "\xCD") + "\xB8\xC5\xC4\xB4",
  });
  // These are rows 9 to 17, one for each array entry, which is why the numbering goes on at 18
  // below. Inside the borders a blank and 62 characters make the same 63 columns as the bars above
  // and below.
  for (const std::string& line : block.text) {
    page += Lines({"    \xC3\xC4\xC5\xB3 " + Field(line, 62) + "\xB3\xC5\xC4\xB4"});
  }
  // The bottom bar is 35 + 28 = 63 columns with its prompt. The byte 01 stands after the corner of
  // the last row and before its CR LF.
  page += Lines({
      /* 18 */ "    \xC3\xC4\xC5\xD4" + Times(35, "\xCD") +
          "[Press Return After Reading]\xBE\xC5\xC4\xB4",
      /* 19 */ lattice,
      /* 20 */ "    \xC0" + Times(34, "\xC4\xC1") + "\xC4\xD9\x01",
  });
  return page;
}

}  // namespace expected
