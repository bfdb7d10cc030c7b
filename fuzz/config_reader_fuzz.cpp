// The configuration file on any bytes: ten lines of at most 255 characters, and a save writes
// them back as ten CR LF lines that read the same again.
#include <cstdint>
#include <cstdlib>

#include "app/config_file.h"
#include "fuzz_machine.h"
#include "platform/dos_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine fuzzMachine;
  MemoryFile file(data, size);
  platform::TextFileReader reader(file.Path());
  app::NewsConfig config;
  for (auto& line : config.lines) reader.ReadLine(line);

  const std::string saved = app::ConfigFileBytes(config);
  MemoryFile again(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
  platform::TextFileReader rereader(again.Path());
  app::NewsConfig reread;
  for (auto& line : reread.lines) rereader.ReadLine(line);
  for (std::size_t i = 0; i < config.lines.size(); ++i) {
    if (!(reread.lines[i] == config.lines[i])) std::abort();
  }
  return 0;
}
