#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "in_memory_devices.h"
#include "platform/machine.h"

// The in-memory machine that every fuzz target runs on: no terminal, fake clock, no keys.
struct FuzzMachine {
  platform::FakeClock clock;
  platform::ScriptedKeyboard keys{clock};
  platform::SequenceRandom random;
  platform::CapturingDisplay display{false};
  platform::Machine machine{clock, keys, random, display};
  platform::MachineScope scope{machine};
};

// The bytes as a file that can be opened by name: a memory file under /proc/self/fd.
class MemoryFile {
 public:
  MemoryFile(const std::uint8_t* data, std::size_t size);
  ~MemoryFile();
  const std::string& Path() const { return path_; }

 private:
  int descriptor_;
  std::string path_;
};
