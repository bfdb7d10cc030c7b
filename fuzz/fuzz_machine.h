#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/in_memory_devices.h"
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

// While it lives, the current directory is a folder of the process's own (made at first use,
// removed when the process ends); the paths libFuzzer was given stay valid between inputs.
class PrivateFolderScope {
 public:
  PrivateFolderScope();
  ~PrivateFolderScope();
  PrivateFolderScope(const PrivateFolderScope&) = delete;
  PrivateFolderScope& operator=(const PrivateFolderScope&) = delete;

 private:
  int previous_;
};

// A file's bytes in the current directory, written whole or read whole.
void WriteWholeFile(const std::string& name, std::string_view bytes);
std::string ReadWholeFile(const std::string& name);
