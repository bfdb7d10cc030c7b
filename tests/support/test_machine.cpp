#include "test_machine.h"

#include <string>

TestMachine::TestMachine(bool terminal) : clock({1995, 1, 5, 9, 3, 7, 0}), display(terminal) {}

std::string TestMachine::RowText(int row, int column, int length) const {
  std::string text;
  const auto& screen = const_cast<platform::Machine&>(machine).Screen();
  for (int c = column; c < column + length && c <= platform::kScreenColumns; ++c) {
    text += static_cast<char>(screen.At(c, row).character);
  }
  return text;
}

std::uint8_t TestMachine::AttributeAt(int column, int row) const {
  return const_cast<platform::Machine&>(machine).Screen().At(column, row).attribute;
}
