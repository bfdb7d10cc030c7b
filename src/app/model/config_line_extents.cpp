/*
 * Measures a file's first lines in one pass, with state that survives from one piece to the next,
 * so a line, a CR LF pair or a UTF-8 character may be split between reads. MeasureConfigLines
 * feeds the pieces to LineMeter::Take and, after a good read, calls Finish to close a last line
 * that has no line end.
 */
#include "app/model/config_line_extents.h"

#include <cstddef>
#include <string_view>

#include "platform/files/whole_file.h"
#include "util/dos_text.h"
#include "util/utf8.h"

namespace app {
namespace {

constexpr std::size_t kLongestUtf8Character = 4;

class LineMeter {
 public:
  explicit LineMeter(ConfigLineExtents& extents) : extents_(extents) {}

  // False once the ten lines or the file's end mark are passed.
  bool Take(std::string_view piece) {
    for (std::size_t at = 0; at < piece.size() && !done_; ++at) {
      const char ch = piece[at];
      if (afterCr_ && ch == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = false;
      if (ch == util::kEndOfFileMark) {
        EndLine();
        done_ = true;
      } else if (ch == '\r' || ch == '\n') {
        EndLine();
        afterCr_ = ch == '\r';
      } else {
        Add(piece, at);
      }
    }
    return !done_;
  }

  // Closing the line here also marks it as not UTF-8 when the file stops inside a character.
  void Finish() {
    if (!done_) EndLine();
  }

 private:
  // One byte of the line; its UTF-8 form is judged once a character's bytes are all in.
  void Add(std::string_view piece, std::size_t at) {
    ConfigLineExtent& line = extents_[index_];
    ++line.bytes;
    // A line already judged is still counted to its end; only the UTF-8 test stops.
    if (!line.utf8) return;
    // The shortcut holds only between characters. In C3h 41h the second byte joins pending_, which
    // then never forms a character and fails at four bytes or at the line's end.
    if (pending_.empty() && static_cast<unsigned char>(piece[at]) < 0x80) return;
    pending_ += piece[at];
    char32_t codePoint = 0;
    if (util::Utf8Character(pending_, codePoint)) {
      pending_.clear();
    } else if (pending_.size() >= kLongestUtf8Character) {
      line.utf8 = false;
    }
  }

  void EndLine() {
    if (!pending_.empty()) extents_[index_].utf8 = false;
    pending_.clear();
    // After the tenth line index_ is 10, past the array, so done_ must keep further bytes out.
    if (++index_ == extents_.size()) done_ = true;
  }

  ConfigLineExtents& extents_;
  std::size_t index_ = 0;
  std::string pending_;
  bool afterCr_ = false;
  bool done_ = false;
};

}  // namespace

ConfigLineExtents MeasureConfigLines(const std::string& path) {
  ConfigLineExtents extents{};
  LineMeter meter(extents);
  if (platform::ReadFileInPieces(path, [&](std::string_view piece) {
        return meter.Take(piece);
      }).Ok()) {
    meter.Finish();
  }
  return extents;
}

}  // namespace app
