#include "caller_terminal/ansi_parser.h"

#include <algorithm>
#include <cstring>

#include "util/byte_scan.h"
#include "util/dos_text.h"

namespace caller {
namespace {

constexpr std::uint8_t kEscapeByte = 0x1B;
constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kFirstHighByte = 0x80;
constexpr std::uint8_t kMarkAfterClear = 0x05;
constexpr std::uint8_t kMarkBeforeLineEnd = 0x01;
constexpr int kLargestParameter = 9999;

bool IsControl(std::uint8_t byte) {
  return byte == '\b' || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

// Bytes from 0x20 up draw their glyph wherever the parser is on plain ground.
bool IsGlyphByte(char byte) {
  return static_cast<std::uint8_t>(byte) >= 0x20;
}

// A control sequence's digits and separators.
bool IsParameterByte(char byte) {
  return (byte >= '0' && byte <= '9') || byte == ';';
}

// The end of the run of glyph bytes that starts at `from`: the first byte below 0x20, or `to`.
const char* FindRunEnd(const char* from, const char* to) {
  return util::FindFirstStop(
      from, to, [](util::ByteBlock bytes) { return bytes < 0x20; },
      [](unsigned char byte) { return byte < 0x20; });
}

// ESC ] (OSC), P (DCS), _ (APC), ^ (PM) and X (SOS) start a string.
bool StartsString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

}  // namespace

void AnsiParser::Feed(std::uint8_t byte, AnsiActions& actions) {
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

std::size_t AnsiParser::Feed(std::string_view bytes, AnsiActions& actions) {
  std::size_t used = 0;
  while (used < bytes.size()) {
    if (ended_) return bytes.size();
    // Plain text, the most of any screen: a run of glyph bytes in one step.
    if (state_ == State::kGround && held_ == Held::kNothing && IsGlyphByte(bytes[used])) {
      const auto end = static_cast<std::size_t>(
          FindRunEnd(bytes.data() + used + 1, bytes.data() + bytes.size()) - bytes.data());
      afterClear_ = false;
      const AnsiActions::DrawnRun run = actions.Glyphs(bytes.substr(used, end - used));
      used += run.drawn;
      if (run.stopped) break;
    } else if (state_ == State::kGround && held_ == Held::kNothing &&
               bytes[used] == static_cast<char>(kEscapeByte) && used + 1 < bytes.size() &&
               bytes[used + 1] == '[') {
      // ESC [ starts a control sequence: most of what is not text.
      afterClear_ = false;
      StartSequence();
      used += 2;
    } else if (state_ == State::kSequence && held_ == Held::kNothing &&
               IsParameterByte(bytes[used])) {
      // A sequence's numbers in one step too: they take no action.
      used += SequenceParameters(bytes.substr(used));
    } else {
      const auto byte = static_cast<std::uint8_t>(bytes[used++]);
      const bool quiet = TakesNoAction(byte);
      Feed(byte, actions);
      if (!quiet && actions.Stopped()) break;
    }
  }
  return used;
}

bool AnsiParser::TakesNoAction(std::uint8_t byte) const {
  if (held_ != Held::kNothing) return false;
  switch (state_) {
    case State::kGround:
      return byte == kEscapeByte;
    case State::kEscape:
      return byte == '[';
    case State::kSequence:
      // Parameters, markers and intermediate bytes.
      return byte >= 0x20 && byte <= 0x3F;
    case State::kString:
      return true;
    case State::kStringEscape:
      return false;
  }
  return false;
}

void AnsiParser::Finish(AnsiActions& actions) {
  if (held_ != Held::kNothing) Release(actions);
}

void AnsiParser::Release(AnsiActions& actions) {
  const bool withReturn = held_ == Held::kMarkAndReturn;
  held_ = Held::kNothing;
  actions.Glyph(kMarkBeforeLineEnd);
  if (withReturn) actions.Control('\r');
}

void AnsiParser::Ground(std::uint8_t byte, AnsiActions& actions) {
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

void AnsiParser::EscapeByte(std::uint8_t byte, AnsiActions& actions) {
  if (byte == '[' && !escapeIntermediate_) {
    StartSequence();
    return;
  }
  if (StartsString(byte) && !escapeIntermediate_) {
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

std::size_t AnsiParser::SequenceParameters(std::string_view bytes) {
  ControlSequence& sequence = sequence_;
  if (sequence.parameterCount == 0) sequence.parameterCount = 1;
  std::size_t used = 0;
  for (; used < bytes.size() && IsParameterByte(bytes[used]); ++used) {
    if (bytes[used] == ';') {
      // Parameters past the last that is kept are read into it and never used apart.
      if (sequence.parameterCount < ControlSequence::kMaxParameters) {
        ++sequence.parameterCount;
      } else {
        sequence.parameters[ControlSequence::kMaxParameters - 1] = 0;
      }
    } else {
      int& value = sequence.parameters[sequence.parameterCount - 1];
      value = std::min(value * 10 + (bytes[used] - '0'), kLargestParameter);
    }
  }
  return used;
}

void AnsiParser::StartSequence() {
  state_ = State::kSequence;
  sequence_ = ControlSequence{};
  sequenceIntermediate_ = false;
}

void AnsiParser::SequenceByte(std::uint8_t byte, AnsiActions& actions) {
  ControlSequence& sequence = sequence_;
  if (byte >= '0' && byte <= '9') {
    if (sequence.parameterCount == 0) sequence.parameterCount = 1;
    int& value = sequence.parameters[sequence.parameterCount - 1];
    value = std::min(value * 10 + (byte - '0'), kLargestParameter);
  } else if (byte == ';') {
    if (sequence.parameterCount == 0) sequence.parameterCount = 1;
    // Parameters past the last that is kept are read into it and never used apart.
    if (sequence.parameterCount < ControlSequence::kMaxParameters) {
      ++sequence.parameterCount;
    } else {
      sequence.parameters[ControlSequence::kMaxParameters - 1] = 0;
    }
  } else if (byte >= 0x3A && byte <= 0x3F) {
    sequence.privateMarker = true;
  } else if (byte >= 0x20 && byte <= 0x2F) {
    sequenceIntermediate_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    if (sequenceIntermediate_) return;
    sequence.final = static_cast<char>(byte);
    actions.Sequence(sequence);
    afterClear_ = byte == 'J' && !sequence.privateMarker && sequence.Parameter(0, 0) == 2;
  } else {
    // A byte that no sequence holds: the sequence is dropped and the byte acts on its own.
    state_ = State::kGround;
    Ground(byte, actions);
  }
}

void AnsiParser::StringByte(std::uint8_t byte) {
  if (byte == kBell) {
    state_ = State::kGround;
  } else if (byte == kEscapeByte) {
    state_ = State::kStringEscape;
  } else if (++stringLength_ >= kLongestString) {
    state_ = State::kGround;
  }
}

}  // namespace caller
