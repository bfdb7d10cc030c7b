#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::KeyDecoder;
using platform::PcKey;

constexpr PcKey Scan(std::uint8_t scan) {
  return {0, scan};
}
constexpr PcKey Char(std::uint8_t character) {
  return {character, 0};
}

std::vector<PcKey> Decode(const std::string& bytes, bool timePassesAtEnd = true) {
  KeyDecoder decoder;
  for (const char byte : bytes) decoder.Feed(static_cast<std::uint8_t>(byte));
  if (timePassesAtEnd) decoder.TimePassed();
  std::vector<PcKey> keys;
  while (decoder.HasKey()) keys.push_back(decoder.TakeKey());
  return keys;
}

std::string Show(const std::vector<PcKey>& keys) {
  std::string text;
  for (const PcKey& key : keys) {
    text += "{" + std::to_string(key.character) + "," + std::to_string(key.scan) + "}";
  }
  return text;
}

struct SequenceCase {
  const char* bytes;
  PcKey key;
};

TEST(KeyDecoder, TerminalSequencesBecomePcScanCodes) {
  const std::vector<SequenceCase> cases{
      // xterm, CSI and SS3 forms, with and without modifiers
      {"\x1b[A", Scan(0x48)},
      {"\x1b[B", Scan(0x50)},
      {"\x1b[C", Scan(0x4D)},
      {"\x1b[D", Scan(0x4B)},
      {"\x1b[H", Scan(0x47)},
      {"\x1b[F", Scan(0x4F)},
      {"\x1bOA", Scan(0x48)},
      {"\x1bOD", Scan(0x4B)},
      {"\x1bOH", Scan(0x47)},
      {"\x1bOF", Scan(0x4F)},
      {"\x1bOP", Scan(0x3B)},
      {"\x1bOQ", Scan(0x3C)},
      {"\x1bOR", Scan(0x3D)},
      {"\x1bOS", Scan(0x3E)},
      {"\x1b[1;5A", Scan(0x48)},
      {"\x1b[1;2P", Scan(0x3B)},
      {"\x1b[1;3D", Scan(0x4B)},
      {"\x1b[3;5~", Scan(0x53)},
      {"\x1b[Z", Scan(0x0F)},
      {"\x1bOM", Char(13)},
      // VT220
      {"\x1b[2~", Scan(0x52)},
      {"\x1b[3~", Scan(0x53)},
      {"\x1b[5~", Scan(0x49)},
      {"\x1b[6~", Scan(0x51)},
      {"\x1b[15~", Scan(0x3F)},
      {"\x1b[17~", Scan(0x40)},
      {"\x1b[18~", Scan(0x41)},
      {"\x1b[19~", Scan(0x42)},
      {"\x1b[20~", Scan(0x43)},
      {"\x1b[21~", Scan(0x44)},
      {"\x1b[23~", Scan(0x85)},
      {"\x1b[24~", Scan(0x86)},
      // rxvt
      {"\x1b[11~", Scan(0x3B)},
      {"\x1b[14~", Scan(0x3E)},
      {"\x1b[7~", Scan(0x47)},
      {"\x1b[8~", Scan(0x4F)},
      {"\x1b[7$", Scan(0x47)},
      {"\x1b[3^", Scan(0x53)},
      {"\x1b[5@", Scan(0x49)},
      {"\x1b[a", Scan(0x48)},
      {"\x1bOd", Scan(0x4B)},
      // Linux console
      {"\x1b[[A", Scan(0x3B)},
      {"\x1b[[B", Scan(0x3C)},
      {"\x1b[[C", Scan(0x3D)},
      {"\x1b[[D", Scan(0x3E)},
      {"\x1b[[E", Scan(0x3F)},
      {"\x1b[1~", Scan(0x47)},
      {"\x1b[4~", Scan(0x4F)},
  };
  for (const SequenceCase& c : cases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show({c.key})) << "sequence ESC" << (c.bytes + 1);
  }
}

TEST(KeyDecoder, PlainCharactersAndControls) {
  EXPECT_EQ(Show(Decode("a\r\t\x08\x7f\x03 ~")),
            Show({Char('a'), Char(13), Char(9), Char(8), Char(8), Char(3), Char(' '), Char('~')}));
  // Ctrl-Space sends NUL; the PC reports Ctrl-@ as 0 then 03h.
  EXPECT_EQ(Show(Decode(std::string(1, '\0'))), Show({Scan(0x03)}));
}

TEST(KeyDecoder, ALoneEscOnATerminalIsEscOnceTheWaitIsOver) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_TRUE(decoder.Incomplete());
  decoder.TimePassed();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Char(27));
  EXPECT_FALSE(decoder.Incomplete());
}

TEST(KeyDecoder, EscFollowedByAnotherKeyIsEscThenThatKey) {
  // As from a pipe: no wait, the next byte decides.
  EXPECT_EQ(Show(Decode("\x1bx", false)), Show({Char(27), Char('x')}));
  EXPECT_EQ(Show(Decode("\x1b\x1b[A", false)), Show({Char(27), Scan(0x48)}));
  EXPECT_EQ(Show(Decode("\x1b\r", false)), Show({Char(27), Char(13)}));
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  for (const char byte : std::string("\x1b[1")) decoder.Feed(static_cast<std::uint8_t>(byte));
  EXPECT_FALSE(decoder.HasKey());
  for (const char byte : std::string("5~")) decoder.Feed(static_cast<std::uint8_t>(byte));
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), Scan(0x3F));
  EXPECT_FALSE(decoder.HasKey());
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreDroppedWhole) {
  EXPECT_EQ(Show(Decode("\x1b[99~a")), Show({Char('a')}));
  EXPECT_EQ(Show(Decode("\x1b[?1;2ca")), Show({Char('a')}));    // a report, not a key
  EXPECT_EQ(Show(Decode("\x1b[27;5;9~a")), Show({Char('a')}));  // modifyOtherKeys form
  EXPECT_EQ(Show(Decode("\x1bOxa")), Show({Char('a')}));
  EXPECT_EQ(Show(Decode("\x1b[[Za")), Show({Char('a')}));
  EXPECT_EQ(Show(Decode("\x1b[1 qa")), Show({Char('a')}));  // intermediate byte
  EXPECT_EQ(Show(Decode("\x1b[" + std::string(40, '1') + "~a")), Show({Char('a')}));
  // A control byte inside a sequence breaks it off and counts as itself.
  EXPECT_EQ(Show(Decode("\x1b[1\r")), Show({Char(13)}));
  EXPECT_EQ(Show(Decode("\x1b[1\x1b[B")), Show({Scan(0x50)}));
  // An unfinished sequence whose wait ran out is dropped.
  EXPECT_EQ(Show(Decode("\x1b[1;5")), "");
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
  EXPECT_EQ(Show(Decode("\xc3\xa4")), Show({Char(0x84)}));                          // ä
  EXPECT_EQ(Show(Decode("\xc3\x9f\xe2\x95\x90")), Show({Char(0xE1), Char(0xCD)}));  // ß ═
  EXPECT_EQ(Show(Decode("\xe2\x82\xac"
                        "a")),
            Show({Char('a')}));  // € is not in the code page
  EXPECT_EQ(Show(Decode("\xf0\x9f\x98\x80"
                        "a")),
            Show({Char('a')}));  // nor is an emoji
}

TEST(KeyDecoder, MalformedUtf8IsDropped) {
  EXPECT_EQ(Show(Decode("\xa4"
                        "a")),
            Show({Char('a')}));  // a lone continuation byte
  EXPECT_EQ(Show(Decode("\xc3"
                        "a")),
            Show({Char('a')}));  // a broken-off character
  EXPECT_EQ(Show(Decode("\xc0\xa1"
                        "a")),
            Show({Char('a')}));  // overlong
  EXPECT_EQ(Show(Decode("\xe0\x80\xa1"
                        "a")),
            Show({Char('a')}));  // overlong
  EXPECT_EQ(Show(Decode("\xed\xa0\x80"
                        "a")),
            Show({Char('a')}));  // a surrogate
  EXPECT_EQ(Show(Decode("\xff\xfe"
                        "a")),
            Show({Char('a')}));
  EXPECT_EQ(Show(Decode("\xc3")), "");  // cut off by the end
  EXPECT_EQ(Show(Decode("\xc3\x1b[A")), Show({Scan(0x48)}));
}

}  // namespace

TEST(KeyDecoderRegression, AHugeKeyNumberIsDroppedWithoutOverflow) {
  platform::KeyDecoder decoder;
  for (const char ch : std::string_view("\x1b[A\x1b[18888888888888$")) {
    decoder.Feed(static_cast<std::uint8_t>(ch));
  }
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.TakeKey(), (platform::PcKey{0, 0x48}));
  EXPECT_FALSE(decoder.HasKey());
}
