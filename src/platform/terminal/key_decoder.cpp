#include "platform/terminal/key_decoder.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/pc/pc_scan_codes.h"
#include "util/cp437.h"

namespace platform {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kLongestParameters = 16;
// After "ESC [ M": the button and the column and row, one byte each.
constexpr int kX10MouseBytes = 3;

// How a sequence starts: CSI (Esc [), SS3 (Esc O), the Linux console's function keys
// (Esc [ [), or CSI with a key number before a final "~" (VT220) or "$", "^", "@" (rxvt's
// Shift, Ctrl and Ctrl-Shift forms).
enum class Form { kCsi, kSs3, kLinux, kNumbered };

constexpr int kAnyNumber = -1;

struct KeySequence {
  Form form;
  char final;
  int number;
  PcKey key;
};

constexpr PcKey kUp = ExtendedKey(scan_codes::kUp), kDown = ExtendedKey(scan_codes::kDown),
                kLeft = ExtendedKey(scan_codes::kLeft), kRight = ExtendedKey(scan_codes::kRight),
                kHome = ExtendedKey(scan_codes::kHome), kEnd = ExtendedKey(scan_codes::kEnd),
                kPageUp = ExtendedKey(scan_codes::kPageUp),
                kPageDown = ExtendedKey(scan_codes::kPageDown),
                kInsert = ExtendedKey(scan_codes::kInsert),
                kDelete = ExtendedKey(scan_codes::kDelete),
                kShiftTab = ExtendedKey(scan_codes::kShiftTab);
// F1-F10 have consecutive codes, and so have F11 and F12.
constexpr PcKey Function(int number) {
  return ExtendedKey(static_cast<std::uint8_t>(number <= 10 ? scan_codes::kF1 + number - 1
                                                            : scan_codes::kF11 + number - 11));
}

// clang-format off
constexpr std::array kSequences{
    // xterm and most others: arrows, Home, End, Shift-Tab, F1-F4 with modifiers (CSI 1;2P).
    KeySequence{Form::kCsi, 'A', kAnyNumber, kUp},   KeySequence{Form::kCsi, 'B', kAnyNumber, kDown},
    KeySequence{Form::kCsi, 'C', kAnyNumber, kRight}, KeySequence{Form::kCsi, 'D', kAnyNumber, kLeft},
    KeySequence{Form::kCsi, 'H', kAnyNumber, kHome}, KeySequence{Form::kCsi, 'F', kAnyNumber, kEnd},
    KeySequence{Form::kCsi, 'Z', kAnyNumber, kShiftTab},
    KeySequence{Form::kCsi, 'P', kAnyNumber, Function(1)}, KeySequence{Form::kCsi, 'Q', kAnyNumber, Function(2)},
    KeySequence{Form::kCsi, 'R', kAnyNumber, Function(3)}, KeySequence{Form::kCsi, 'S', kAnyNumber, Function(4)},
    // rxvt: Shift with the arrows.
    KeySequence{Form::kCsi, 'a', kAnyNumber, kUp},   KeySequence{Form::kCsi, 'b', kAnyNumber, kDown},
    KeySequence{Form::kCsi, 'c', kAnyNumber, kRight}, KeySequence{Form::kCsi, 'd', kAnyNumber, kLeft},
    // xterm application cursor keys and F1-F4; rxvt Ctrl with the arrows; keypad Enter.
    KeySequence{Form::kSs3, 'A', kAnyNumber, kUp},   KeySequence{Form::kSs3, 'B', kAnyNumber, kDown},
    KeySequence{Form::kSs3, 'C', kAnyNumber, kRight}, KeySequence{Form::kSs3, 'D', kAnyNumber, kLeft},
    KeySequence{Form::kSs3, 'H', kAnyNumber, kHome}, KeySequence{Form::kSs3, 'F', kAnyNumber, kEnd},
    KeySequence{Form::kSs3, 'P', kAnyNumber, Function(1)}, KeySequence{Form::kSs3, 'Q', kAnyNumber, Function(2)},
    KeySequence{Form::kSs3, 'R', kAnyNumber, Function(3)}, KeySequence{Form::kSs3, 'S', kAnyNumber, Function(4)},
    KeySequence{Form::kSs3, 'a', kAnyNumber, kUp},   KeySequence{Form::kSs3, 'b', kAnyNumber, kDown},
    KeySequence{Form::kSs3, 'c', kAnyNumber, kRight}, KeySequence{Form::kSs3, 'd', kAnyNumber, kLeft},
    KeySequence{Form::kSs3, 'M', kAnyNumber, PcKey{13, 0}},
    // Linux console F1-F5.
    KeySequence{Form::kLinux, 'A', kAnyNumber, Function(1)}, KeySequence{Form::kLinux, 'B', kAnyNumber, Function(2)},
    KeySequence{Form::kLinux, 'C', kAnyNumber, Function(3)}, KeySequence{Form::kLinux, 'D', kAnyNumber, Function(4)},
    KeySequence{Form::kLinux, 'E', kAnyNumber, Function(5)},
    // VT220, rxvt and Linux console key numbers: 1 and 7 Home, 4 and 8 End.
    KeySequence{Form::kNumbered, 0, 1, kHome},      KeySequence{Form::kNumbered, 0, 2, kInsert},
    KeySequence{Form::kNumbered, 0, 3, kDelete},    KeySequence{Form::kNumbered, 0, 4, kEnd},
    KeySequence{Form::kNumbered, 0, 5, kPageUp},    KeySequence{Form::kNumbered, 0, 6, kPageDown},
    KeySequence{Form::kNumbered, 0, 7, kHome},      KeySequence{Form::kNumbered, 0, 8, kEnd},
    KeySequence{Form::kNumbered, 0, 11, Function(1)}, KeySequence{Form::kNumbered, 0, 12, Function(2)},
    KeySequence{Form::kNumbered, 0, 13, Function(3)}, KeySequence{Form::kNumbered, 0, 14, Function(4)},
    KeySequence{Form::kNumbered, 0, 15, Function(5)}, KeySequence{Form::kNumbered, 0, 17, Function(6)},
    KeySequence{Form::kNumbered, 0, 18, Function(7)}, KeySequence{Form::kNumbered, 0, 19, Function(8)},
    KeySequence{Form::kNumbered, 0, 20, Function(9)}, KeySequence{Form::kNumbered, 0, 21, Function(10)},
    KeySequence{Form::kNumbered, 0, 23, Function(11)}, KeySequence{Form::kNumbered, 0, 24, Function(12)},
};
// clang-format on

constexpr int kLargestKeyNumber = 9999;

// The PC's Alt codes: the keys of a row of the US keyboard and the scan code of its first key;
// with or without Shift the code is the same. Alt-] is left out: its code, 1Bh, is what the
// screens take for Esc, and Alt must never act as Esc.
struct AltRow {
  std::string_view keys;
  std::uint8_t firstScan;
};
constexpr std::array kAltRows{
    AltRow{"qwertyuiop[", 0x10},   AltRow{"QWERTYUIOP{", 0x10},  AltRow{"asdfghjkl;'`", 0x1E},
    AltRow{"ASDFGHJKL:\"~", 0x1E}, AltRow{"\\zxcvbnm,./", 0x2B}, AltRow{"|ZXCVBNM<>?", 0x2B},
    AltRow{"1234567890-=", 0x78},  AltRow{"!@#$%^&*()_+", 0x78}, AltRow{"\b", 0x0E},
    AltRow{"\x7f", 0x0E},          AltRow{"\t", 0xA5},           AltRow{"\r", 0x1C},
};
constexpr std::uint8_t kAltEscScan = 0x01;

std::optional<PcKey> AltKey(std::uint8_t byte) {
  for (const AltRow& row : kAltRows) {
    const std::size_t at = row.keys.find(static_cast<char>(byte));
    if (at != std::string_view::npos) {
      return ExtendedKey(static_cast<std::uint8_t>(row.firstScan + at));
    }
  }
  return std::nullopt;
}

bool IsNumberedFinal(char final) {
  return final == '~' || final == '$' || final == '^' || final == '@';
}

// The first parameter as a number; nothing when it is empty or not a plain decimal number.
std::optional<int> FirstNumber(const std::string& parameters) {
  int number = 0;
  std::size_t digits = 0;
  for (const char ch : parameters) {
    if (ch == ';' || ch == ':') break;
    if (ch < '0' || ch > '9') return std::nullopt;
    // No key has a number of more than two digits; a longer one must not overflow.
    if (number > kLargestKeyNumber) return std::nullopt;
    number = number * 10 + (ch - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return number;
}

std::optional<PcKey> LookUp(Form form, char final, const std::string& parameters) {
  // Private parameters ("<", "=", ">", "?") belong to reports, never to keys.
  if (parameters.find_first_of("<=>?") != std::string::npos) return std::nullopt;
  if (form == Form::kCsi && IsNumberedFinal(final)) {
    const std::optional<int> number = FirstNumber(parameters);
    if (!number) return std::nullopt;
    for (const KeySequence& entry : kSequences) {
      if (entry.form == Form::kNumbered && entry.number == *number) return entry.key;
    }
    return std::nullopt;
  }
  for (const KeySequence& entry : kSequences) {
    if (entry.form == form && entry.final == final) return entry.key;
  }
  return std::nullopt;
}

bool IsParameterByte(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool IsIntermediateByte(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool IsFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7E;
}

}  // namespace

PcKey KeyDecoder::TakeKey() {
  const PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Feed(std::uint8_t byte) {
  if (ContinuesCutOff(byte)) return;
  switch (state_) {
    case State::kGround:
      FeedGround(byte);
      break;
    case State::kUtf8:
      FeedUtf8(byte);
      break;
    case State::kMouseReport:
      if (--mouseBytesLeft_ == 0) state_ = State::kGround;
      break;
    case State::kEscape:
      FeedEscape(byte);
      break;
    case State::kCsi:
    case State::kSs3:
    case State::kLinuxFunction:
      FeedSequence(byte);
      break;
  }
}

bool KeyDecoder::ContinuesCutOff(std::uint8_t byte) {
  const CutOff cutOff = std::exchange(cutOff_, CutOff::kNothing);
  if (cutOff == CutOff::kEscape && (byte == '[' || byte == 'O')) {
    StartSequence(byte, true);
    return true;
  }
  const bool sequenceByte =
      cutOffState_ == State::kLinuxFunction
          ? IsFinalByte(byte)
          : IsParameterByte(byte) || IsIntermediateByte(byte) || IsFinalByte(byte);
  if (cutOff == CutOff::kSequence && sequenceByte) {
    state_ = cutOffState_;
    dropWhenComplete_ = true;
    FeedSequence(byte);
    return true;
  }
  return false;
}

void KeyDecoder::FeedEscape(std::uint8_t byte) {
  if (byte == '[' || byte == 'O') return StartSequence(byte, false);
  if (source_ == Source::kPipe) {
    // Esc and then another key.
    keys_.push_back({kEsc, 0});
    state_ = State::kGround;
    return FeedGround(byte);
  }
  if (byte == kEsc && !secondEscape_) {
    secondEscape_ = true;  // Alt-Esc, or Alt with a key that sends a sequence
    return;
  }
  state_ = State::kGround;
  if (std::exchange(secondEscape_, false)) {
    keys_.push_back(ExtendedKey(kAltEscScan));
    return FeedGround(byte);
  }
  AddAltKey(byte);
}

void KeyDecoder::AddAltKey(std::uint8_t byte) {
  if (const std::optional<PcKey> key = AltKey(byte)) {
    keys_.push_back(*key);
  } else if (byte >= 0x80) {
    FeedGround(byte);  // Alt with a character beyond ASCII: read whole and dropped
    dropWhenComplete_ = true;
  }
}

void KeyDecoder::StartSequence(std::uint8_t introducer, bool dropped) {
  state_ = introducer == '[' ? State::kCsi : State::kSs3;
  parameters_.clear();
  malformed_ = false;
  secondEscape_ = false;
  dropWhenComplete_ = dropped;
}

void KeyDecoder::FeedGround(std::uint8_t byte) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == 0x7F) {
    keys_.push_back({8, 0});  // Backspace, whichever byte the terminal sends for it
  } else if (byte == 0) {
    keys_.push_back(ExtendedKey(0x03));  // Ctrl-@ (Ctrl-Space) as the PC reports it
  } else if (byte < 0x80) {
    keys_.push_back({byte, 0});
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    dropWhenComplete_ = false;
    continuationBytesLeft_ = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    smallestCodePoint_ = byte < 0xE0 ? 0x80 : byte < 0xF0 ? 0x800 : 0x10000;
    codePoint_ = byte & (0x3F >> continuationBytesLeft_);
    state_ = State::kUtf8;
  }
  // Any other byte (a stray continuation byte, C0, C1, F5-FF) is not UTF-8: dropped.
}

void KeyDecoder::FeedUtf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    state_ = State::kGround;  // the character broke off: dropped
    FeedGround(byte);
    return;
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationBytesLeft_ > 0) return;
  state_ = State::kGround;
  const bool valid = codePoint_ >= smallestCodePoint_ && codePoint_ <= 0x10FFFF &&
                     !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
  if (!valid || dropWhenComplete_) return;
  if (const std::optional<std::uint8_t> cp437 = util::Cp437FromCodePoint(codePoint_)) {
    keys_.push_back({*cp437, 0});
  }
}

void KeyDecoder::FeedSequence(std::uint8_t byte) {
  if (state_ == State::kLinuxFunction) {
    if (!IsFinalByte(byte)) return AbandonSequence(byte);
    return FinishSequence(static_cast<char>(byte));
  }
  if (state_ == State::kCsi && parameters_.empty() && !malformed_ && byte == '[') {
    state_ = State::kLinuxFunction;
    return;
  }
  if (IsParameterByte(byte)) {
    if (parameters_.size() < kLongestParameters) {
      parameters_ += static_cast<char>(byte);
    } else {
      malformed_ = true;
    }
  } else if (state_ == State::kCsi && byte == '$') {
    FinishSequence('$');  // rxvt's Shift form ends in "$", which would otherwise be intermediate
  } else if (IsIntermediateByte(byte)) {
    malformed_ = true;  // no key sequence has intermediate bytes: read on to its end and drop it
  } else if (IsFinalByte(byte)) {
    FinishSequence(static_cast<char>(byte));
  } else {
    AbandonSequence(byte);
  }
}

void KeyDecoder::FinishSequence(char final) {
  const Form form = state_ == State::kSs3             ? Form::kSs3
                    : state_ == State::kLinuxFunction ? Form::kLinux
                                                      : Form::kCsi;
  state_ = State::kGround;
  if (form == Form::kCsi && final == 'M' && parameters_.empty() && !malformed_) {
    // An X10 mouse report: its button and place follow as three raw bytes.
    state_ = State::kMouseReport;
    mouseBytesLeft_ = kX10MouseBytes;
    return;
  }
  if (malformed_ || dropWhenComplete_) return;
  if (const std::optional<PcKey> key = LookUp(form, final, parameters_)) keys_.push_back(*key);
}

void KeyDecoder::AbandonSequence(std::uint8_t byte) {
  state_ = State::kGround;
  FeedGround(byte);
}

void KeyDecoder::TimePassed() {
  const bool fromTerminal = source_ == Source::kTerminal;
  if (state_ == State::kEscape) {
    keys_.push_back(secondEscape_ ? ExtendedKey(kAltEscScan) : PcKey{kEsc, 0});
    if (fromTerminal) cutOff_ = CutOff::kEscape;
  } else if (state_ != State::kGround && state_ != State::kUtf8 && state_ != State::kMouseReport &&
             fromTerminal) {
    cutOff_ = CutOff::kSequence;
    cutOffState_ = state_;
  }
  secondEscape_ = false;
  state_ = State::kGround;
}

}  // namespace platform
