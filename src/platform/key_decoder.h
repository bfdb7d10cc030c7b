#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/devices.h"

namespace platform {

// Turns the bytes a terminal (or a pipe) sends for the keys into PC keys: a character, or 0 and a
// scan code for an extended key. Fed one byte at a time; TimePassed tells it that the short wait
// after an Esc ran out (or that the input ended), which is how a lone Esc is told from the start
// of a sequence. It knows the xterm, VT220, rxvt and Linux console forms; modifier parameters
// are ignored, unknown sequences are dropped whole, UTF-8 becomes the code page 437 byte of the
// character (a character the code page lacks, or malformed UTF-8, is dropped).
class KeyDecoder {
 public:
  void Feed(std::uint8_t byte);
  // The wait for the rest of a sequence is over: a lone Esc is the Esc key, an unfinished
  // sequence or character is dropped.
  void TimePassed();

  // True while the start of a sequence or of a UTF-8 character waits for its rest.
  bool Incomplete() const { return state_ != State::kGround; }
  bool HasKey() const { return !keys_.empty(); }
  PcKey TakeKey();

 private:
  enum class State { kGround, kEscape, kCsi, kLinuxFunction, kSs3, kUtf8 };

  void FeedGround(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void FeedSequence(std::uint8_t byte);
  void FinishSequence(char final);
  // Ends the sequence as malformed and decodes the byte that broke it on its own.
  void AbandonSequence(std::uint8_t byte);

  State state_ = State::kGround;
  std::string parameters_;
  bool malformed_ = false;
  char32_t codePoint_ = 0;
  char32_t smallestCodePoint_ = 0;
  int continuationBytesLeft_ = 0;
  std::deque<PcKey> keys_;
};

}  // namespace platform
