/*
 * Walks DOS text bytes with one forward-only position, which stays put once it meets the
 * end-of-text byte or the last byte.
 */
#include "reference_text.h"

namespace testkit {

namespace {
constexpr char kEndOfText = 26;
}

bool ReferenceText::AtEnd() const {
  return next_ == bytes_.size() || bytes_[next_] == kEndOfText;
}

std::string ReferenceText::ReadLine(std::size_t capacity) {
  std::string line;
  while (!AtEnd() && bytes_[next_] != '\r' && bytes_[next_] != '\n') {
    if (line.size() < capacity) line += bytes_[next_];
    ++next_;
  }
  if (AtEnd()) return line;
  const char end = bytes_[next_++];
  // The bounds test comes first, so a CR as the very last byte reads nothing beyond the view.
  if (end == '\r' && next_ < bytes_.size() && bytes_[next_] == '\n') ++next_;
  return line;
}

}  // namespace testkit
