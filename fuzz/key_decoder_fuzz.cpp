// The terminal key decoder on any bytes and any timing. Between random bytes and waits, every
// key of the table below, sent as its terminal sends it, decodes to exactly that key whenever
// the decoder has settled (nothing half decoded, no late tail of a cut-off sequence awaited)
// when the key starts. No key has both a character and a scan code, and once the wait has
// passed nothing stays half decoded.
//
// The input is a script: its first byte chooses where the keys come from (odd: a terminal, with
// its Alt keys and late tails; even: a pipe), then byte FEh stands for "the short wait ran
// out", FFh and the byte after it send the table's key of that number, and any other byte is
// sent as it is.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/pc/pc_scan_codes.h"
#include "platform/terminal/key_decoder.h"
#include "require.h"

namespace {

using testkit::Require;

constexpr std::uint8_t kWaitMarker = 0xFE;
constexpr std::uint8_t kKeyMarker = 0xFF;

constexpr auto Character = platform::CharacterKey;
constexpr auto Extended = platform::ExtendedKey;

namespace scan = platform::scan_codes;
constexpr platform::PcKey kUp = Extended(scan::kUp), kDown = Extended(scan::kDown),
                          kLeft = Extended(scan::kLeft), kRight = Extended(scan::kRight),
                          kHome = Extended(scan::kHome), kEnd = Extended(scan::kEnd),
                          kPageUp = Extended(scan::kPageUp), kPageDown = Extended(scan::kPageDown),
                          kInsert = Extended(scan::kInsert), kDelete = Extended(scan::kDelete),
                          kShiftTab = Extended(scan::kShiftTab), kF1 = Extended(scan::kF1),
                          kF2 = Extended(scan::kF2), kF3 = Extended(scan::kF3),
                          kF4 = Extended(scan::kF4), kF5 = Extended(scan::kF5),
                          kF6 = Extended(scan::kF6), kF7 = Extended(scan::kF7),
                          kF8 = Extended(scan::kF8), kF9 = Extended(scan::kF9),
                          kF10 = Extended(scan::kF10), kF11 = Extended(scan::kF11),
                          kF12 = Extended(scan::kF12);

// A key as a terminal sends it. A key that is the start of longer ones (a lone Esc) is only
// known once the wait has passed. Alt keys exist only on a terminal: from a pipe, Esc and a
// character are two keys.
struct SentKey {
  std::string_view terminal;
  std::string_view bytes;
  platform::PcKey key;
  bool endsWithWait = false;
  bool terminalOnly = false;
};

using namespace std::string_view_literals;

// clang-format off
constexpr std::array kSentKeys{
    SentKey{"any", "a", Character('a')},
    SentKey{"any", "[", Character('[')},
    SentKey{"any", "O", Character('O')},
    SentKey{"any", "~", Character('~')},
    SentKey{"any", "\r", Character(13)},
    SentKey{"any", "\t", Character(9)},
    SentKey{"any", "\x03", Character(3)},
    SentKey{"any", "\x08", Character(8)},
    SentKey{"any", "\x7F", Character(8)},
    SentKey{"any", "\x00"sv, Extended(0x03)},
    SentKey{"any", "\x1B", Character(27), true},
    SentKey{"UTF-8", "\xC3\xA9", Character(0x82)},
    SentKey{"UTF-8", "\xC2\xA3", Character(0x9C)},
    SentKey{"UTF-8", "\xE2\x94\x80", Character(0xC4)},
    SentKey{"UTF-8", "\xE2\x96\x88", Character(0xDB)},
    SentKey{"xterm", "\x1B[A", kUp},          SentKey{"xterm", "\x1B[B", kDown},
    SentKey{"xterm", "\x1B[C", kRight},       SentKey{"xterm", "\x1B[D", kLeft},
    SentKey{"xterm", "\x1B[H", kHome},        SentKey{"xterm", "\x1B[F", kEnd},
    SentKey{"xterm", "\x1B[Z", kShiftTab},
    SentKey{"xterm", "\x1B[2~", kInsert},     SentKey{"xterm", "\x1B[3~", kDelete},
    SentKey{"xterm", "\x1B[5~", kPageUp},     SentKey{"xterm", "\x1B[6~", kPageDown},
    SentKey{"xterm", "\x1BOP", kF1},          SentKey{"xterm", "\x1BOQ", kF2},
    SentKey{"xterm", "\x1BOR", kF3},          SentKey{"xterm", "\x1BOS", kF4},
    SentKey{"xterm", "\x1B[15~", kF5},        SentKey{"xterm", "\x1B[17~", kF6},
    SentKey{"xterm", "\x1B[18~", kF7},        SentKey{"xterm", "\x1B[19~", kF8},
    SentKey{"xterm", "\x1B[20~", kF9},        SentKey{"xterm", "\x1B[21~", kF10},
    SentKey{"xterm", "\x1B[23~", kF11},       SentKey{"xterm", "\x1B[24~", kF12},
    // xterm with Shift, Ctrl or Alt held: the modifier parameter is ignored.
    SentKey{"xterm", "\x1B[1;5A", kUp},       SentKey{"xterm", "\x1B[1;2F", kEnd},
    SentKey{"xterm", "\x1B[1;2P", kF1},       SentKey{"xterm", "\x1B[1;6S", kF4},
    SentKey{"xterm", "\x1B[3;5~", kDelete},   SentKey{"xterm", "\x1B[24;3~", kF12},
    // xterm's application cursor keys and keypad Enter.
    SentKey{"xterm", "\x1BOA", kUp},          SentKey{"xterm", "\x1BOB", kDown},
    SentKey{"xterm", "\x1BOC", kRight},       SentKey{"xterm", "\x1BOD", kLeft},
    SentKey{"xterm", "\x1BOH", kHome},        SentKey{"xterm", "\x1BOF", kEnd},
    SentKey{"xterm", "\x1BOM", Character(13)},
    SentKey{"VT220", "\x1B[1~", kHome},       SentKey{"VT220", "\x1B[4~", kEnd},
    SentKey{"rxvt", "\x1B[7~", kHome},        SentKey{"rxvt", "\x1B[8~", kEnd},
    SentKey{"rxvt", "\x1B[11~", kF1},         SentKey{"rxvt", "\x1B[12~", kF2},
    SentKey{"rxvt", "\x1B[13~", kF3},         SentKey{"rxvt", "\x1B[14~", kF4},
    SentKey{"rxvt", "\x1B[a", kUp},           SentKey{"rxvt", "\x1B[b", kDown},
    SentKey{"rxvt", "\x1B[c", kRight},        SentKey{"rxvt", "\x1B[d", kLeft},
    SentKey{"rxvt", "\x1BOa", kUp},           SentKey{"rxvt", "\x1BOb", kDown},
    SentKey{"rxvt", "\x1BOc", kRight},        SentKey{"rxvt", "\x1BOd", kLeft},
    SentKey{"rxvt", "\x1B[2$", kInsert},      SentKey{"rxvt", "\x1B[3^", kDelete},
    SentKey{"rxvt", "\x1B[5@", kPageUp},      SentKey{"rxvt", "\x1B[8$", kEnd},
    SentKey{"Linux", "\x1B[[A", kF1},         SentKey{"Linux", "\x1B[[B", kF2},
    SentKey{"Linux", "\x1B[[C", kF3},         SentKey{"Linux", "\x1B[[D", kF4},
    SentKey{"Linux", "\x1B[[E", kF5},
    SentKey{"Linux", "\x1B[1~", kHome},       SentKey{"Linux", "\x1B[4~", kEnd},
    // Esc and a key together from a terminal: Alt and that key, as the PC's scan code.
    SentKey{"Alt", "\x1Bs", Extended(0x1F), false, true},
    SentKey{"Alt", "\x1BS", Extended(0x1F), false, true},
    SentKey{"Alt", "\x1By", Extended(0x15), false, true},
    SentKey{"Alt", "\x1Bq", Extended(0x10), false, true},
    SentKey{"Alt", "\x1Bm", Extended(0x32), false, true},
    SentKey{"Alt", "\x1B" "1", Extended(0x78), false, true},
    SentKey{"Alt", "\x1B=", Extended(0x83), false, true},
    SentKey{"Alt", "\x1B\r", Extended(0x1C), false, true},
    SentKey{"Alt", "\x1B\x7F", Extended(0x0E), false, true},
    SentKey{"Alt", "\x1B\t", Extended(0xA5), false, true},
    SentKey{"Alt", "\x1B\x1B", Extended(0x01), true, true},
    SentKey{"Alt", "\x1B\x1B[A", kUp, false, true},
};
// clang-format on

platform::PcKey TakeChecked(platform::KeyDecoder& decoder) {
  const platform::PcKey key = decoder.TakeKey();
  Require(key.character == 0 || key.scan == 0);
  return key;
}

void TakeAll(platform::KeyDecoder& decoder) {
  while (decoder.HasKey()) TakeChecked(decoder);
}

// Sends the key; when the decoder had settled, exactly that key comes out.
void Send(platform::KeyDecoder& decoder, const SentKey& sent) {
  const bool settled = !decoder.Incomplete() && !decoder.AwaitsLateTail();
  for (const char byte : sent.bytes) decoder.Feed(static_cast<std::uint8_t>(byte));
  if (sent.endsWithWait) decoder.TimePassed();
  if (!settled) return TakeAll(decoder);
  Require(decoder.HasKey() && TakeChecked(decoder) == sent.key);
  Require(!decoder.HasKey() && !decoder.Incomplete());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool fromTerminal = (data[0] & 1) != 0;
  platform::KeyDecoder decoder(fromTerminal ? platform::KeyDecoder::Source::kTerminal
                                            : platform::KeyDecoder::Source::kPipe);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == kWaitMarker) {
      decoder.TimePassed();
    } else if (data[i] == kKeyMarker && i + 1 < size) {
      const SentKey& sent = kSentKeys[data[++i] % kSentKeys.size()];
      if (fromTerminal || !sent.terminalOnly) Send(decoder, sent);
    } else {
      decoder.Feed(data[i]);
    }
    TakeAll(decoder);
  }
  decoder.TimePassed();
  TakeAll(decoder);
  Require(!decoder.Incomplete());
  return 0;
}
