/*
 * The parser steps that need no screen type: one tells the block Feed when it can skip asking the
 * screen whether it stopped, the other finds where a skipped string ends.
 */
#include "caller_terminal/ansi_parser.h"

namespace caller {

bool AnsiParser::TakesNoAction(std::uint8_t byte) const {
  // A held 01 may be drawn by whatever byte follows.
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
