#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/pc/devices.h"

namespace platform {

// Turns the bytes a terminal (or a pipe) sends for the keys into PC keys: a character, or 0 and a
// scan code for an extended key. Fed one byte at a time; TimePassed tells it that the short wait
// after an Esc ran out (or that the input ended), which is how a lone Esc is told from the start
// of a sequence. It knows the xterm, VT220, rxvt and Linux console forms; modifier parameters
// are ignored, unknown sequences are dropped whole, UTF-8 becomes the code page 437 byte of the
// character (a character the code page lacks, or malformed UTF-8, is dropped).
//
// From a terminal, Esc and a key that arrive together (before the wait) are Alt and that key, as
// the PC reports it: 0 then the key's scan code (Alt-S is 0 then 1Fh); a key the PC has no Alt
// code for is dropped. After an Esc was taken alone, a "[" or "O" that follows starts the tail of
// a sequence that a slow link split, and the tail is dropped (until ForgetLateTail). Mouse
// reports, X10 ("ESC [ M" and three bytes) and SGR ("ESC [ <" ... "M" or "m"), are dropped whole.
// From a pipe, Esc and then anything but "[" or "O" is Esc and then that key.
class KeyDecoder {
 public:
  enum class Source { kPipe, kTerminal };

  explicit KeyDecoder(Source source = Source::kPipe) : source_(source) {}

  void Feed(std::uint8_t byte);
  // The wait for the rest of a sequence is over: a lone Esc is the Esc key, an unfinished
  // sequence or character is dropped.
  void TimePassed();

  // True while the start of a sequence or of a UTF-8 character waits for its rest.
  bool Incomplete() const { return state_ != State::kGround; }
  // True while a wait that ran out may still be followed by the late rest of what it cut off,
  // which would then be dropped.
  bool AwaitsLateTail() const { return cutOff_ != CutOff::kNothing; }
  // The time in which a late tail may still come is over: the bytes that follow are keys.
  void ForgetLateTail() { cutOff_ = CutOff::kNothing; }
  bool HasKey() const { return !keys_.empty(); }
  PcKey TakeKey();

 private:
  // kMouseReport: the three bytes of an X10 mouse report (after "ESC [ M"), dropped.
  enum class State { kGround, kEscape, kCsi, kLinuxFunction, kSs3, kUtf8, kMouseReport };

  void FeedGround(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedSequence(std::uint8_t byte);
  void StartSequence(std::uint8_t introducer, bool dropped);
  void AddAltKey(std::uint8_t byte);
  void FinishSequence(char final);
  // Ends the sequence as malformed and decodes the byte that broke it on its own.
  void AbandonSequence(std::uint8_t byte);
  // After a wait ran out: true when the byte goes on with what the wait cut off.
  bool ContinuesCutOff(std::uint8_t byte);

  Source source_;
  State state_ = State::kGround;
  // Esc, Esc arrived together: Alt-Esc, or the start of a sequence with Alt.
  bool secondEscape_ = false;
  // What a wait that ran out cut off, whose rest may still come over a slow link: after an Esc
  // taken alone, a "[" or "O" starts a tail; after part of a sequence, the next byte of its form
  // goes on with it. Either tail is dropped.
  enum class CutOff { kNothing, kEscape, kSequence };
  CutOff cutOff_ = CutOff::kNothing;
  State cutOffState_ = State::kGround;
  // The sequence or character being read is dropped when it is complete.
  bool dropWhenComplete_ = false;
  std::string parameters_;
  bool malformed_ = false;
  char32_t codePoint_ = 0;
  char32_t smallestCodePoint_ = 0;
  int continuationBytesLeft_ = 0;
  int mouseBytesLeft_ = 0;
  std::deque<PcKey> keys_;
};

}  // namespace platform
