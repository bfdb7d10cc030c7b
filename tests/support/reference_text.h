#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testkit {

// A plain reading of DOS text bytes for the fuzz targets to hold the real reader against, kept
// as simple as the rules: a line ends at CR (an LF right after it belongs to it) or at a lone
// LF, byte 26 ends the text, and a line longer than the room for it is cut, its rest skipped.
class ReferenceText {
 public:
  explicit ReferenceText(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const;
  // The next line, at most capacity bytes of it; empty at the end.
  std::string ReadLine(std::size_t capacity);

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

}  // namespace testkit
