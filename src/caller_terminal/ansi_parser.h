#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/byte_scan.h"
#include "util/dos_text.h"

// The bytes of a BBS screen as a CP437 ANSI-BBS terminal reads them, cut into what a screen
// acts on: glyphs to draw, control bytes, escape and control sequences, and the end of the
// screen. Fed a piece at a time, so that a file can be read in any pieces; the parser is a
// plain value, so a copy of it is the place to go on from.
//
// - Every byte from 0x20 up is a glyph (bytes 0x80-0x9F too: code page 437 has glyphs there),
//   and so is every control byte but NUL, BEL, BS, TAB, LF, FF, CR, SUB and ESC. NUL and BEL do
//   nothing; SUB (26) ends the screen: what follows (a SAUCE record) is never read. An ESC
//   directly before a byte from 0x80 up starts nothing: both are glyphs.
// - The two display codes that our own pages carry for the board software, which takes them
//   before a caller sees them, are dropped: 05 directly after ESC[2J and 01 directly before
//   CR LF. Elsewhere they are glyphs.
// - OSC, DCS, APC, PM and SOS strings (ESC ] P _ ^ X) are skipped whole, to ST (ESC \) or BEL;
//   another ESC ends the string and starts a sequence. A string is cut after kLongestString
//   bytes, and what follows is read as screen bytes again.
//
// The parser is a template over the screen it drives, so that the screen's actions are plain
// calls that the compiler can inline: a BBS screen is mostly short runs of text between colour
// sequences, and a virtual call for each of them cost as much as the work it did.
namespace caller {

inline constexpr std::size_t kLongestString = 1024 * 1024;

// A control sequence (ESC [ ... final) that the parser read whole.
struct ControlSequence {
  static constexpr std::size_t kMaxParameters = 16;
  std::array<int, kMaxParameters> parameters{};
  std::size_t parameterCount = 0;  // 0 when the sequence has no digits and no ';'
  bool privateMarker = false;      // one of < = > ? (or : ;) was there
  char final = 0;

  // The n-th parameter, or the fallback when it is missing or 0.
  int Parameter(std::size_t index, int fallback) const {
    if (index >= parameterCount || parameters[index] == 0) return fallback;
    return parameters[index];
  }
};

// The glyphs of a run of bytes from 0x20 up that a screen drew: how many, and whether the
// screen stopped after the last of them.
struct DrawnRun {
  std::size_t drawn = 0;
  bool stopped = false;
};

// What a screen does with the parts the parser finds.
template <typename Screen>
concept AnsiActions = requires(Screen& screen, std::uint8_t byte, std::string_view run,
                               const ControlSequence& sequence) {
  screen.Glyph(byte);
  // The glyphs of a run of bytes from 0x20 up, in order, as Glyph would draw them one by one,
  // up to one after which Stopped() became true.
  { screen.Glyphs(run) } -> std::same_as<DrawnRun>;
  // BS, TAB, LF, FF or CR.
  screen.Control(byte);
  // ESC and a final byte, without intermediate bytes (ESC 7, ESC 8, ...).
  screen.Escape(byte);
  // A control sequence without intermediate bytes (those with them are skipped).
  screen.Sequence(sequence);
  // Asked after each action: the screen takes no more bytes for now (a page ended at the last
  // one).
  { screen.Stopped() } -> std::same_as<bool>;
};

class AnsiParser {
 public:
  template <AnsiActions Actions>
  void Feed(std::uint8_t byte, Actions& actions);
  // The bytes in order, as one Feed each, until they run out or the actions stop after one;
  // gives how many were read. Runs of glyphs go to the actions in one step, and so does a
  // control sequence that is whole in the bytes. Bytes after byte 26 are read and ignored.
  template <AnsiActions Actions>
  std::size_t Feed(std::string_view bytes, Actions& actions);
  // The input ended: a display code held back to see what follows is a glyph after all.
  template <AnsiActions Actions>
  void Finish(Actions& actions) {
    if (held_ != Held::kNothing) Release(actions);
  }
  // Byte 26 came: everything after it is ignored.
  bool Ended() const { return ended_; }

 private:
  enum class State { kGround, kEscape, kSequence, kString, kStringEscape };
  // Byte 01 waits for CR LF, which makes it a display code.
  enum class Held { kNothing, kMark, kMarkAndReturn };

  static constexpr std::uint8_t kEscapeByte = 0x1B;
  static constexpr std::uint8_t kBell = 0x07;
  static constexpr std::uint8_t kFirstHighByte = 0x80;
  static constexpr std::uint8_t kMarkAfterClear = 0x05;
  static constexpr std::uint8_t kMarkBeforeLineEnd = 0x01;
  static constexpr int kLargestParameter = 9999;

  static bool IsControl(std::uint8_t byte) {
    return byte == '\b' || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
  }
  // A control sequence's digits and separators.
  static bool IsParameterByte(char byte) { return (byte >= '0' && byte <= '9') || byte == ';'; }
  // The byte that ends a control sequence.
  static bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

  // The byte only moves the parser on: no action can come of it, so no page can end there.
  bool TakesNoAction(std::uint8_t byte) const;
  template <AnsiActions Actions>
  void Ground(std::uint8_t byte, Actions& actions);
  template <AnsiActions Actions>
  void EscapeByte(std::uint8_t byte, Actions& actions);
  void StartSequence() {
    state_ = State::kSequence;
    sequence_ = ControlSequence{};
    sequenceIntermediate_ = false;
  }
  template <AnsiActions Actions>
  void SequenceByte(std::uint8_t byte, Actions& actions);
  // The final byte of a sequence read whole.
  template <AnsiActions Actions>
  void EndSequence(std::uint8_t final, Actions& actions);
  // The digits and ';' from `from` on, read into the sequence; gives the first byte after them.
  const char* SequenceParameters(const char* from, const char* end);
  void StringByte(std::uint8_t byte);
  template <AnsiActions Actions>
  void Release(Actions& actions);

  State state_ = State::kGround;
  Held held_ = Held::kNothing;
  bool ended_ = false;
  bool afterClear_ = false;  // the last thing read was ESC[2J
  bool escapeIntermediate_ = false;
  bool sequenceIntermediate_ = false;
  std::size_t stringLength_ = 0;
  ControlSequence sequence_;
};

inline const char* AnsiParser::SequenceParameters(const char* from, const char* end) {
  if (from == end || !IsParameterByte(*from)) return from;
  // The number being read is kept in a register, and stored at each ';' and at the end.
  std::size_t count = std::max<std::size_t>(sequence_.parameterCount, 1);
  int value = sequence_.parameters[count - 1];
  const char* at = from;
  for (; at < end; ++at) {
    const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (digit <= 9) {
      value = std::min(value * 10 + static_cast<int>(digit), kLargestParameter);
      continue;
    }
    if (*at != ';') break;
    sequence_.parameters[count - 1] = value;
    // Parameters past the last that is kept are read into it and never used apart.
    if (count < ControlSequence::kMaxParameters) ++count;
    value = 0;
  }
  sequence_.parameters[count - 1] = value;
  sequence_.parameterCount = count;
  return at;
}

template <AnsiActions Actions>
void AnsiParser::Feed(std::uint8_t byte, Actions& actions) {
  if (ended_) return;
  if (held_ != Held::kNothing) {
    if (held_ == Held::kMark && byte == '\r') {
      held_ = Held::kMarkAndReturn;
      return;
    }
    if (held_ == Held::kMarkAndReturn && byte == '\n') {
      // 01 CR LF: the board takes the 01; the line end stays.
      held_ = Held::kNothing;
      actions.Control('\r');
      actions.Control('\n');
      return;
    }
    Release(actions);
  }
  const bool afterClear = afterClear_;
  afterClear_ = false;
  if (byte == static_cast<std::uint8_t>(util::kEndOfFileMark)) {
    ended_ = true;
    return;
  }
  switch (state_) {
    case State::kGround:
      if (byte == kMarkAfterClear && afterClear) return;
      Ground(byte, actions);
      break;
    case State::kEscape:
      EscapeByte(byte, actions);
      break;
    case State::kSequence:
      SequenceByte(byte, actions);
      break;
    case State::kString:
      StringByte(byte);
      break;
    case State::kStringEscape:
      // ST ends the string; any other sequence ends it too and is read as itself.
      state_ = State::kGround;
      if (byte != '\\') {
        state_ = State::kEscape;
        escapeIntermediate_ = false;
        EscapeByte(byte, actions);
      }
      break;
  }
}

template <AnsiActions Actions>
std::size_t AnsiParser::Feed(std::string_view bytes, Actions& actions) {
  const char* const end = bytes.data() + bytes.size();
  const char* at = bytes.data();
  while (at < end) {
    if (ended_) return bytes.size();
    const auto byte = static_cast<std::uint8_t>(*at);
    if (held_ == Held::kNothing && state_ == State::kGround) {
      if (byte >= 0x20) {
        // Plain text, the most of any screen: a run of glyph bytes in one step.
        const char* runEnd = util::FindFirstStop(
            at + 1, end, [](util::ByteBlock block) { return block < 0x20; },
            [](unsigned char next) { return next < 0x20; });
        afterClear_ = false;
        const DrawnRun run = actions.Glyphs(std::string_view(at, runEnd));
        at += run.drawn;
        if (run.stopped) break;
        continue;
      }
      if (byte == kEscapeByte && end - at > 1 && at[1] == '[') {
        // ESC [ starts a control sequence, most of what is not text: its numbers and its final
        // byte are read in the same step when the bytes hold them.
        afterClear_ = false;
        StartSequence();
        at = SequenceParameters(at + 2, end);
        if (at == end || !IsFinalByte(static_cast<std::uint8_t>(*at))) continue;
        EndSequence(static_cast<std::uint8_t>(*at++), actions);
        if (actions.Stopped()) break;
        continue;
      }
    } else if (held_ == Held::kNothing && state_ == State::kSequence) {
      // The rest of a sequence that began in an earlier piece: its numbers take no action.
      if (IsParameterByte(*at)) {
        at = SequenceParameters(at, end);
        continue;
      }
      if (IsFinalByte(byte)) {
        ++at;
        EndSequence(byte, actions);
        if (actions.Stopped()) break;
        continue;
      }
    }
    ++at;
    const bool quiet = TakesNoAction(byte);
    Feed(byte, actions);
    if (!quiet && actions.Stopped()) break;
  }
  return static_cast<std::size_t>(at - bytes.data());
}

template <AnsiActions Actions>
void AnsiParser::Release(Actions& actions) {
  const bool withReturn = held_ == Held::kMarkAndReturn;
  held_ = Held::kNothing;
  actions.Glyph(kMarkBeforeLineEnd);
  if (withReturn) actions.Control('\r');
}

template <AnsiActions Actions>
void AnsiParser::Ground(std::uint8_t byte, Actions& actions) {
  if (byte >= 0x20) {
    actions.Glyph(byte);
  } else if (byte == kEscapeByte) {
    state_ = State::kEscape;
    escapeIntermediate_ = false;
  } else if (byte == kMarkBeforeLineEnd) {
    held_ = Held::kMark;
  } else if (IsControl(byte)) {
    actions.Control(byte);
  } else if (byte != 0 && byte != kBell) {
    // A CP437 terminal draws the glyph of every other control byte.
    actions.Glyph(byte);
  }
}

template <AnsiActions Actions>
void AnsiParser::EscapeByte(std::uint8_t byte, Actions& actions) {
  // ESC ] (OSC), P (DCS), _ (APC), ^ (PM) and X (SOS) start a string.
  const bool startsString = byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
  if (byte == '[' && !escapeIntermediate_) {
    StartSequence();
    return;
  }
  if (startsString && !escapeIntermediate_) {
    state_ = State::kString;
    stringLength_ = 0;
    return;
  }
  if (byte == kEscapeByte) {
    escapeIntermediate_ = false;
    return;
  }
  // Intermediate bytes belong to the sequence; it ends at its final byte.
  if (byte >= 0x20 && byte <= 0x2F) {
    escapeIntermediate_ = true;
    return;
  }
  state_ = State::kGround;
  if (byte >= kFirstHighByte && !escapeIntermediate_) {
    // No sequence starts with a high byte: the terminal shows the ESC, then the byte.
    actions.Glyph(kEscapeByte);
    actions.Glyph(byte);
  } else if (byte < 0x20) {
    Ground(byte, actions);
  } else if (!escapeIntermediate_) {
    actions.Escape(byte);
  }
}

template <AnsiActions Actions>
void AnsiParser::SequenceByte(std::uint8_t byte, Actions& actions) {
  if (const char digitOrSeparator = static_cast<char>(byte); IsParameterByte(digitOrSeparator)) {
    SequenceParameters(&digitOrSeparator, &digitOrSeparator + 1);
  } else if (byte >= 0x3A && byte <= 0x3F) {
    sequence_.privateMarker = true;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    sequenceIntermediate_ = true;
  } else if (IsFinalByte(byte)) {
    EndSequence(byte, actions);
  } else {
    // A byte that no sequence holds: the sequence is dropped and the byte acts on its own.
    state_ = State::kGround;
    Ground(byte, actions);
  }
}

template <AnsiActions Actions>
void AnsiParser::EndSequence(std::uint8_t final, Actions& actions) {
  state_ = State::kGround;
  if (sequenceIntermediate_) return;
  sequence_.final = static_cast<char>(final);
  actions.Sequence(sequence_);
  afterClear_ = final == 'J' && !sequence_.privateMarker && sequence_.Parameter(0, 0) == 2;
}

}  // namespace caller
