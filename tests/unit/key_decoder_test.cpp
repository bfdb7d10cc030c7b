/*
 * Feeds the key decoder bytes as a terminal or a pipe would deliver them and compares the
 * resulting PC keys. Bytes go in one at a time, finished keys queue up inside the decoder, and a
 * separate call tells it that the wait for more bytes has run out. That call matters because Esc
 * is both a key and the start of every sequence: the same bytes mean different things depending on
 * where the waits fall and on whether the source is a terminal. Dropped input is usually followed
 * by a plain key, which must come through intact.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"

namespace {

using testkit::CaseName;
using testkit::Char;
using testkit::Scan;

using platform::KeyDecoder;
using platform::PcKey;
namespace scan = platform::scan_codes;

// Uses the default source, which doesn't join Esc and the next key into Alt. With timePassesAtEnd
// false, only the bytes themselves can settle an Esc.
std::vector<PcKey> Decode(const std::string& bytes, bool timePassesAtEnd = true) {
  KeyDecoder decoder;
  for (const char byte : bytes) decoder.Feed(static_cast<std::uint8_t>(byte));
  // Without this a lone Esc or an unfinished sequence at the end would stay pending instead of
  // becoming a key or being dropped.
  if (timePassesAtEnd) decoder.TimePassed();
  std::vector<PcKey> keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

// Turns keys into text so that a failed comparison prints both lists. Character 0 with scan code
// 1Fh becomes "{0,31}"; both parts take part in the comparison, and so does the number of keys.
std::string Show(const std::vector<PcKey>& keys) {
  std::string text;
  for (const PcKey& key : keys) {
    text += "{" + std::to_string(key.character) + "," + std::to_string(key.scan) + "}";
  }
  return text;
}

struct SequenceCase {
  // Ends at the first NUL, so a sequence containing a zero byte can't be a row; the NUL test
  // builds its string with an explicit length.
  const char* bytes;
  PcKey key;
};

TEST(KeyDecoder, TerminalSequencesBecomePcScanCodes) {
  const std::vector<SequenceCase> cases{
      // xterm, CSI and SS3 forms, with and without modifiers
      {"\x1b[A", Scan(scan::kUp)},
      {"\x1b[B", Scan(scan::kDown)},
      {"\x1b[C", Scan(scan::kRight)},
      {"\x1b[D", Scan(scan::kLeft)},
      {"\x1b[H", Scan(scan::kHome)},
      {"\x1b[F", Scan(scan::kEnd)},
      {"\x1bOA", Scan(scan::kUp)},
      {"\x1bOD", Scan(scan::kLeft)},
      {"\x1bOH", Scan(scan::kHome)},
      {"\x1bOF", Scan(scan::kEnd)},
      {"\x1bOP", Scan(scan::kF1)},
      {"\x1bOQ", Scan(scan::kF2)},
      {"\x1bOR", Scan(scan::kF3)},
      {"\x1bOS", Scan(scan::kF4)},
      {"\x1b[1;5A", Scan(scan::kUp)},
      {"\x1b[1;2P", Scan(scan::kF1)},
      {"\x1b[1;3D", Scan(scan::kLeft)},
      {"\x1b[3;5~", Scan(scan::kDelete)},
      {"\x1b[Z", Scan(scan::kShiftTab)},
      {"\x1bOM", Char(13)},
      // VT220
      {"\x1b[2~", Scan(scan::kInsert)},
      {"\x1b[3~", Scan(scan::kDelete)},
      {"\x1b[5~", Scan(scan::kPageUp)},
      {"\x1b[6~", Scan(scan::kPageDown)},
      {"\x1b[15~", Scan(scan::kF5)},
      {"\x1b[17~", Scan(scan::kF6)},
      {"\x1b[18~", Scan(scan::kF7)},
      {"\x1b[19~", Scan(scan::kF8)},
      {"\x1b[20~", Scan(scan::kF9)},
      {"\x1b[21~", Scan(scan::kF10)},
      {"\x1b[23~", Scan(scan::kF11)},
      {"\x1b[24~", Scan(scan::kF12)},
      // rxvt
      {"\x1b[11~", Scan(scan::kF1)},
      {"\x1b[14~", Scan(scan::kF4)},
      {"\x1b[7~", Scan(scan::kHome)},
      {"\x1b[8~", Scan(scan::kEnd)},
      {"\x1b[7$", Scan(scan::kHome)},
      {"\x1b[3^", Scan(scan::kDelete)},
      {"\x1b[5@", Scan(scan::kPageUp)},
      {"\x1b[a", Scan(scan::kUp)},
      {"\x1bOd", Scan(scan::kLeft)},
      // Linux console
      {"\x1b[[A", Scan(scan::kF1)},
      {"\x1b[[B", Scan(scan::kF2)},
      {"\x1b[[C", Scan(scan::kF3)},
      {"\x1b[[D", Scan(scan::kF4)},
      {"\x1b[[E", Scan(scan::kF5)},
      {"\x1b[1~", Scan(scan::kHome)},
      {"\x1b[4~", Scan(scan::kEnd)},
  };
  for (const SequenceCase& c : cases) {
    // The expected list has one key, so a byte of the sequence that leaked out as a second key
    // fails too. The message skips the first byte, so every row must begin with Esc; printing it
    // raw could upset the terminal that shows the failure.
    EXPECT_EQ(Show(Decode(c.bytes)), Show({c.key})) << "sequence ESC" << (c.bytes + 1);
  }
}

// Both 08h and 7Fh become Backspace, because terminals differ in which of them that key sends.
TEST(KeyDecoder, PlainCharactersAndControls) {
  EXPECT_EQ(Show(Decode("a\r\t\x08\x7f\x03 ~")),
            Show({Char('a'), Char(13), Char(9), Char(8), Char(8), Char(3), Char(' '), Char('~')}));
  // Ctrl-Space sends NUL; the PC reports Ctrl-@ as 0 then 03h.
  EXPECT_EQ(Show(Decode(std::string(1, '\0'))), Show({Scan(0x03)}));
}

TEST(KeyDecoder, ALoneEscOnATerminalIsEscOnceTheWaitIsOver) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  // No key yet, but incomplete: this pair of answers tells a caller to wait for more bytes before
  // deciding.
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_TRUE(decoder.Incomplete());
  decoder.TimePassed();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Char(27));
  EXPECT_FALSE(decoder.Incomplete());
}

TEST(KeyDecoder, EscFollowedByAnotherKeyFromAPipeIsEscThenThatKey) {
  // From a pipe there is no wait: the next byte decides.
  EXPECT_EQ(Show(Decode("\x1bx", false)), Show({Char(27), Char('x')}));
  // The first Esc is a key and the second opens the sequence. From a terminal the same four bytes
  // give Up alone.
  EXPECT_EQ(Show(Decode("\x1b\x1b[A", false)), Show({Char(27), Scan(scan::kUp)}));
  EXPECT_EQ(Show(Decode("\x1b\r", false)), Show({Char(27), Char(13)}));
}

// From a terminal: the bytes of each burst arrive together, and the wait for the rest of a
// sequence runs out between bursts and after the last.
std::vector<PcKey> DecodeFromTerminal(const std::vector<std::string>& bursts) {
  // Only with this source does an Esc directly followed by a key count as Alt.
  KeyDecoder decoder(KeyDecoder::Source::kTerminal);
  std::vector<PcKey> keys;
  for (const std::string& burst : bursts) {
    for (const char byte : burst) decoder.Feed(static_cast<std::uint8_t>(byte));
    // Comes after each burst, not after each byte, and that makes the grouping meaningful:
    // {"\x1bs"} gives Alt-S, while {"\x1b", "s"} gives Esc and then 's'.
    decoder.TimePassed();
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  }
  return keys;
}

struct TerminalCase {
  const char* name;
  std::vector<std::string> bursts;
  std::vector<PcKey> keys;
};

TEST(KeyDecoder, EscWithAKeyFromATerminalIsAltAndThatKey) {
  // Some strings are cut after "\x1b" because a hex escape takes in every hex digit that follows:
  // "\x1ba" would be one escape, not Esc and 'a'. In the rows about dropped keys the final 'a'
  // shows that exactly the Alt key vanished.
  const std::vector<TerminalCase> cases{
      {"Alt-S", {"\x1bs"}, {Scan(0x1F)}},
      {"Alt-Shift-S", {"\x1bS"}, {Scan(0x1F)}},
      {"Alt-Q, Alt-P", {"\x1bq\x1bp"}, {Scan(0x10), Scan(0x19)}},
      {"Alt-A, Alt-L",
       {"\x1b"
        "a\x1bl"},
       {Scan(0x1E), Scan(0x26)}},
      {"Alt-Z, Alt-M", {"\x1bz\x1bm"}, {Scan(0x2C), Scan(0x32)}},
      {"Alt-Y", {"\x1by"}, {Scan(0x15)}},
      {"Alt-1, Alt-9, Alt-0",
       {"\x1b"
        "1\x1b"
        "9\x1b"
        "0"},
       {Scan(0x78), Scan(0x80), Scan(0x81)}},
      {"Alt-minus, Alt-equals", {"\x1b-\x1b="}, {Scan(0x82), Scan(0x83)}},
      {"Alt-Enter", {"\x1b\r"}, {Scan(0x1C)}},
      {"Alt-Backspace", {"\x1b\x7f\x1b\b"}, {Scan(0x0E), Scan(0x0E)}},
      {"Alt-Tab", {"\x1b\t"}, {Scan(0xA5)}},
      {"Alt-Esc", {"\x1b\x1b"}, {Scan(0x01)}},
      {"Alt-punctuation",
       {"\x1b;\x1b,\x1b/\x1b`"},
       {Scan(0x27), Scan(0x33), Scan(0x35), Scan(0x29)}},
      // Alt-] would be 1Bh, which the screens take for Esc; keys without an Alt code are dropped.
      {"Alt-] dropped", {"\x1b]a"}, {Char('a')}},
      {"Alt-space dropped", {"\x1b a"}, {Char('a')}},
      {"Alt-Ctrl-A dropped",
       {"\x1b\x01"
        "a"},
       {Char('a')}},
      {"Alt with a UTF-8 character dropped",
       {"\x1b\xc3\xa4"
        "a"},
       {Char('a')}},
      // Alt with a key that sends a sequence (rxvt): the key, its modifier ignored.
      {"Alt-Up (rxvt)", {"\x1b\x1b[A"}, {Scan(scan::kUp)}},
      {"Alt-Up (xterm)", {"\x1b[1;3A"}, {Scan(scan::kUp)}},
      // Esc alone, then a key after the wait.
      {"Esc, then s", {"\x1b", "s"}, {Char(27), Char('s')}},
      {"Esc, Esc", {"\x1b", "\x1b"}, {Char(27), Char(27)}},
  };
  for (const TerminalCase& c : cases) {
    EXPECT_EQ(Show(DecodeFromTerminal(c.bursts)), Show(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, TheTailOfASequenceSplitByASlowLinkIsDropped) {
  // Traced for the F5 split three ways: the first wait turns Esc into a key, "[1" is then taken as
  // the start of its late tail, the tail survives another wait, "5~" finishes it, and 'x' is an
  // ordinary key again.
  const std::vector<TerminalCase> cases{
      {"Down split after Esc", {"\x1b", "[B"}, {Char(27)}},
      {"F1 split after Esc", {"\x1b", "OP"}, {Char(27)}},
      {"F5 split after Esc", {"\x1b", "[15~"}, {Char(27)}},
      {"Down split after Esc, then a key", {"\x1b", "[Bx"}, {Char(27), Char('x')}},
      {"F5 split three ways", {"\x1b", "[1", "5~x"}, {Char(27), Char('x')}},
      {"Down split three ways", {"\x1b", "[", "B", "x"}, {Char(27), Char('x')}},
      {"Down split inside", {"\x1b[", "Bx"}, {Char('x')}},
      {"F5 split inside", {"\x1b[1", "5~x"}, {Char('x')}},
      {"Linux F1 split inside", {"\x1b[[", "Ax"}, {Char('x')}},
      // What follows a split is read as ever once the tail is over, or when it is no tail.
      {"a key after the Esc", {"\x1b", "x"}, {Char(27), Char('x')}},
      {"a whole sequence after the Esc", {"\x1b", "\x1b[B"}, {Char(27), Scan(scan::kDown)}},
      {"a control after a cut sequence", {"\x1b[1", "\r"}, {Char(13)}},
      {"keys long after the tail", {"\x1b", "[B", "[B"}, {Char(27), Char('['), Char('B')}},
  };
  for (const TerminalCase& c : cases) {
    EXPECT_EQ(Show(DecodeFromTerminal(c.bursts)), Show(c.keys)) << c.name;
  }
}

// Once the time for a late tail is over, "[" and "O" after the Esc are keys again.
TEST(KeyDecoder, AfterTheLateTailTimeTheBytesAreKeys) {
  // Both strings have two bytes, as the check below reads positions 0 and 1 only.
  for (const char* tail : {"[B", "Ox"}) {
    SCOPED_TRACE(tail);
    KeyDecoder decoder(KeyDecoder::Source::kTerminal);
    decoder.Feed(0x1B);
    decoder.TimePassed();
    // Must hold before the next call, or forgetting the tail would change nothing and the test
    // would prove nothing.
    ASSERT_TRUE(decoder.AwaitsLateTail());
    decoder.ForgetLateTail();
    for (const char byte : std::string(tail)) decoder.Feed(static_cast<std::uint8_t>(byte));
    std::vector<PcKey> keys;
    while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
    // The Esc was queued before the tail was forgotten and has to be still there, ahead of the two
    // keys.
    EXPECT_EQ(Show(keys), Show({Char(27), Char(static_cast<std::uint8_t>(tail[0])),
                                Char(static_cast<std::uint8_t>(tail[1]))}));
  }
}

// Reports that a terminal sends when an earlier program left mouse reporting on, and paste
// markers: never typed.
TEST(KeyDecoder, MouseReportsAndPasteMarkersAreDroppedWhole) {
  // An X10 report is Esc [ M and three more bytes of any value, so it ends by count and not by a
  // final byte: in the second row those three are Esc, '[' and 'B', and only 'a' is left. The SGR
  // form ends at 'M' or 'm'. Paste markers are dropped but the text between them is kept.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"X10 press", "\x1b[M !!a"},
      {"X10 bytes that look like a sequence", "\x1b[M\x1b[Ba"},
      {"X10 far right",
       "\x1b[M#\xff\xff"
       "a"},
      {"SGR press", "\x1b[<0;12;5Ma"},
      {"SGR release", "\x1b[<0;12;5ma"},
      {"paste markers", "\x1b[200~a\x1b[201~"},
  };
  for (const auto& [name, bytes] : cases) {
    EXPECT_EQ(Show(Decode(bytes)), Show({Char('a')})) << name;
    // Run again as a terminal, where the leading Esc could otherwise be mistaken for Alt.
    EXPECT_EQ(Show(DecodeFromTerminal({bytes})), Show({Char('a')})) << name << " (terminal)";
  }
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  // No time passes between the two parts, so the decoder must keep the digit 1 until "5~"
  // completes the number 15, which is F5.
  for (const char byte : std::string("\x1b[1")) decoder.Feed(static_cast<std::uint8_t>(byte));
  EXPECT_FALSE(decoder.HasKey());
  for (const char byte : std::string("5~")) decoder.Feed(static_cast<std::uint8_t>(byte));
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Scan(scan::kF5));
  EXPECT_FALSE(decoder.HasKey());
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreDroppedWhole) {
  // The trailing 'a' checks both ends of the drop: a sequence cut too short would leak bytes
  // before it, and one read too far would swallow it.
  EXPECT_EQ(Show(Decode("\x1b[99~a")), Show({Char('a')}));
  EXPECT_EQ(Show(Decode("\x1b[?1;2ca")), Show({Char('a')}));    // a report, not a key
  EXPECT_EQ(Show(Decode("\x1b[27;5;9~a")), Show({Char('a')}));  // modifyOtherKeys form
  EXPECT_EQ(Show(Decode("\x1bOxa")), Show({Char('a')}));
  EXPECT_EQ(Show(Decode("\x1b[[Za")), Show({Char('a')}));
  // The space belongs to the sequence, and 'q' is what ends it.
  EXPECT_EQ(Show(Decode("\x1b[1 qa")), Show({Char('a')}));  // intermediate byte
  EXPECT_EQ(Show(Decode("\x1b[" + std::string(40, '1') + "~a")), Show({Char('a')}));
  // A control byte inside a sequence breaks it off and counts as itself.
  EXPECT_EQ(Show(Decode("\x1b[1\r")), Show({Char(13)}));
  // Esc breaks the first sequence off and opens a new one, so only Down remains.
  EXPECT_EQ(Show(Decode("\x1b[1\x1b[B")), Show({Scan(scan::kDown)}));
  // An unfinished sequence whose wait ran out is dropped.
  EXPECT_EQ(Show(Decode("\x1b[1;5")), "");
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
  // C3h A4h carries 03h << 6 | 24h = E4h, the code point of the letter, which code page 437 has at
  // 84h.
  EXPECT_EQ(Show(Decode("\xc3\xa4")), Show({Char(0x84)}));                          // ä
  EXPECT_EQ(Show(Decode("\xc3\x9f\xe2\x95\x90")), Show({Char(0xE1), Char(0xCD)}));  // ß ═
  EXPECT_EQ(Show(Decode("\xe2\x82\xac"
                        "a")),
            Show({Char('a')}));  // € is not in the code page
  // All four bytes go as one character; none of them may turn up as a key.
  EXPECT_EQ(Show(Decode("\xf0\x9f\x98\x80"
                        "a")),
            Show({Char('a')}));  // nor is an emoji
}

// Malformed UTF-8 is dropped: the keys that follow it come through as they are.
struct MalformedCase {
  const char* name;
  std::string malformed;
  // Kept apart from the malformed bytes because "\xa4" and "a" in one literal would be read as a
  // single hex escape.
  std::string following;
  // Empty when nothing follows: half a character at the end of the input gives no key.
  std::vector<PcKey> keys;
};

class MalformedUtf8 : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedUtf8, IsDropped) {
  EXPECT_EQ(Show(Decode(GetParam().malformed + GetParam().following)), Show(GetParam().keys));
}

// The overlong rows would give a key if decoded loosely: C0h A1h and E0h 80h A1h both work out to
// 21h, '!'. A broken-off C3h must not swallow the byte after it, whether that is 'a' or the Esc of
// a sequence.
INSTANTIATE_TEST_SUITE_P(KeyDecoder, MalformedUtf8,
                         testing::Values(
                             // name, malformed bytes, bytes that follow, keys
                             MalformedCase{"LoneContinuationByte", "\xa4", "a", {Char('a')}},
                             MalformedCase{"BrokenOffCharacter", "\xc3", "a", {Char('a')}},
                             MalformedCase{"OverlongTwoBytes", "\xc0\xa1", "a", {Char('a')}},
                             MalformedCase{"OverlongThreeBytes", "\xe0\x80\xa1", "a", {Char('a')}},
                             MalformedCase{"Surrogate", "\xed\xa0\x80", "a", {Char('a')}},
                             MalformedCase{"BytesNeverInUtf8", "\xff\xfe", "a", {Char('a')}},
                             MalformedCase{"CutOffByTheEnd", "\xc3", "", {}},
                             MalformedCase{
                                 "CutOffByASequence", "\xc3", "\x1b[A", {Scan(scan::kUp)}}),
                         CaseName<MalformedCase>);

}  // namespace

TEST(KeyDecoderRegression, AHugeKeyNumberIsDroppedWithoutOverflow) {
  platform::KeyDecoder decoder;
  // Up comes first to show that the decoder works; the second sequence has a key number beyond
  // what 32 bits hold and must add no key. Its '$' ends it, so no wait is needed.
  for (const char ch : std::string_view("\x1b[A\x1b[18888888888888$")) {
    decoder.Feed(static_cast<std::uint8_t>(ch));
  }
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Scan(scan::kUp));
  EXPECT_FALSE(decoder.HasKey());
}
