#pragma once

#include "in_memory_devices.h"
#include "platform/machine.h"

// A machine of in-memory devices, installed for the lifetime of the object: scripted keys, a
// fake clock (5 January 1995, 09:03:07.00 unless set), a repeatable random source and a
// display that records plain text.
struct TestMachine {
  explicit TestMachine(bool terminal = true);

  platform::FakeClock clock;
  platform::ScriptedKeyboard keys{clock};
  platform::SequenceRandom random;
  platform::CapturingDisplay display;
  platform::Machine machine{clock, keys, random, display};
  platform::MachineScope scope{machine};

  platform::ScreenBuffer& Screen() { return machine.Screen(); }
  // The characters of a screen row from a column on, as code page 437 bytes.
  std::string RowText(int row, int column = 1, int length = platform::kScreenColumns) const;
  std::uint8_t AttributeAt(int column, int row) const;
};
