#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// What a screen does with the parts the parser finds.
class AnsiActions {
 public:
  virtual void Glyph(std::uint8_t glyph) = 0;
  // The glyphs of a run of bytes from 0x20 up, in order, as Glyph would draw them one by one,
  // up to one after which Stopped() became true; gives how many it drew and whether it stopped.
  struct DrawnRun {
    std::size_t drawn = 0;
    bool stopped = false;
  };
  virtual DrawnRun Glyphs(std::string_view run) = 0;
  // BS, TAB, LF, FF or CR.
  virtual void Control(std::uint8_t control) = 0;
  // ESC and a final byte, without intermediate bytes (ESC 7, ESC 8, ...).
  virtual void Escape(std::uint8_t final) = 0;
  // A control sequence without intermediate bytes (those with them are skipped).
  virtual void Sequence(const ControlSequence& sequence) = 0;
  // The screen takes no more bytes for now (a page ended at the last one).
  virtual bool Stopped() const = 0;

 protected:
  ~AnsiActions() = default;
};

class AnsiParser {
 public:
  void Feed(std::uint8_t byte, AnsiActions& actions);
  // The bytes in order, as one Feed each, until they run out or the actions stop after one;
  // gives how many were read. Runs of glyphs go to the actions in one step. Bytes after byte 26
  // are read and ignored.
  std::size_t Feed(std::string_view bytes, AnsiActions& actions);
  // The input ended: a display code held back to see what follows is a glyph after all.
  void Finish(AnsiActions& actions);
  // Byte 26 came: everything after it is ignored.
  bool Ended() const { return ended_; }

 private:
  enum class State { kGround, kEscape, kSequence, kString, kStringEscape };
  // Byte 01 waits for CR LF, which makes it a display code.
  enum class Held { kNothing, kMark, kMarkAndReturn };

  // The byte only moves the parser on: no action can come of it, so no page can end there.
  bool TakesNoAction(std::uint8_t byte) const;
  void Ground(std::uint8_t byte, AnsiActions& actions);
  void EscapeByte(std::uint8_t byte, AnsiActions& actions);
  void StartSequence();
  void SequenceByte(std::uint8_t byte, AnsiActions& actions);
  // The digits and ';' at the start of the bytes, read into the sequence; gives their count.
  std::size_t SequenceParameters(std::string_view bytes);
  void StringByte(std::uint8_t byte);
  void Release(AnsiActions& actions);

  State state_ = State::kGround;
  Held held_ = Held::kNothing;
  bool ended_ = false;
  bool afterClear_ = false;  // the last thing read was ESC[2J
  bool escapeIntermediate_ = false;
  bool sequenceIntermediate_ = false;
  std::size_t stringLength_ = 0;
  ControlSequence sequence_;
};

}  // namespace caller
