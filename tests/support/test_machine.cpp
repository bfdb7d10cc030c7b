/*
 * Copies part of one screen row into a string, stopping at the last column; columns count from 1.
 */
#include "test_machine.h"

namespace testkit {

std::string RowText(const platform::ScreenBuffer& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= platform::kScreenColumns; ++c) {
    text += static_cast<char>(screen.At(c, row).character);
  }
  return text;
}

}  // namespace testkit
