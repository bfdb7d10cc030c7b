/*
 * Builds the joined text piece by piece; a line without pieces still adds its CR LF.
 */
#include "app/create/page_lines.h"

namespace app {

std::string JoinLines(std::initializer_list<LinePieces> lines) {
  std::string joined;
  for (const LinePieces& line : lines) {
    for (const std::string_view piece : line) joined += piece;
    joined += kLineEnd;
  }
  return joined;
}

}  // namespace app
