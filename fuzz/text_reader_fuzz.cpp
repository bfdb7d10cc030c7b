// The DOS text-file reader on any bytes: lines never pass their capacity, never hold a line end
// or byte 26, and reading always reaches the end.
#include <cstdint>
#include <cstdlib>

#include "fuzz_machine.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine fuzzMachine;
  MemoryFile file(data, size);
  platform::TextFileReader reader(file.Path());
  std::size_t lines = 0;
  while (!reader.AtEnd()) {
    util::BasicCountedString<80> line;
    reader.ReadLine(line);
    for (std::size_t i = 0; i < line.Length(); ++i) {
      if (line[i] == '\r' || line[i] == '\n' || line[i] == 26) std::abort();
    }
    if (++lines > size + 1) std::abort();  // every line read takes at least one byte
  }
  util::CountedString past;
  reader.ReadLine(past);
  if (!past.Empty()) std::abort();
  return 0;
}
