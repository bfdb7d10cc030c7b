#pragma once

#include <cstdint>
#include <string>

#include "in_memory_devices.h"
#include "platform/pc/machine.h"

namespace testkit {

// The characters of a screen row from a column on (to the row's end at most), as code page 437
// bytes.
std::string RowText(const platform::ScreenBuffer& screen, int row, int column = 1,
                    int length = platform::kScreenColumns);

// Where every test machine's fake clock starts: 5 January 1995, 09:03:07.00.
inline constexpr platform::ClockReading kTestMachineStart{1995, 1, 5, 9, 3, 7, 0};

// A machine of in-memory devices, installed for the lifetime of the object: scripted keys, a
// fake clock started at kTestMachineStart, a repeatable random source and a display that records
// plain text (a terminal unless told otherwise). A test that watches the keys or the clock more
// closely names its own kinds of them.
template <class Keys = ScriptedKeyboard, class TestClock = FakeClock>
struct BasicTestMachine {
  explicit BasicTestMachine(bool terminal = true) : output(display, display, terminal) {
    clock.Set(kTestMachineStart);
  }

  TestClock clock;
  Keys keys{clock};
  SequenceRandom random;
  CapturingDisplay display;
  platform::Display output;
  platform::Machine machine{clock, keys, random, output};

  platform::ScreenBuffer& Screen() { return machine.Screen(); }
  // The characters of a screen row from a column on, as code page 437 bytes.
  std::string RowText(int row, int column = 1, int length = platform::kScreenColumns) {
    return testkit::RowText(machine.Screen(), row, column, length);
  }
  std::uint8_t AttributeAt(int column, int row) {
    return machine.Screen().At(column, row).attribute;
  }
};

using TestMachine = BasicTestMachine<>;

}  // namespace testkit
