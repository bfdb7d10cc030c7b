// The configuration file on any bytes, through the program's own loading and saving: loading
// gives the ten lines a plain reading of the bytes gives (each cut at 255), saving writes exactly
// those ten lines each with CR LF, and loading the saved file gives the same ten lines again.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/model/config_file.h"
#include "reference_text.h"
#include "scratch_directory.h"
#include "test_machine.h"

namespace {

using testkit::ReadBytes;
using testkit::ReferenceText;
using testkit::ScratchDirectory;
using testkit::TestMachine;
using testkit::WriteBytes;

constexpr std::size_t kLineRoom = 255;

void RequireLines(const app::NewsConfig& config,
                  const std::array<std::string, app::kConfigLines>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (config.lines[i].View() != expected[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TestMachine machine(false);     // no terminal
  const ScratchDirectory folder;  // every input in a fresh folder of its own
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path(app::kConfigFileName);
  WriteBytes(path, bytes);

  ReferenceText reference(bytes);
  std::array<std::string, app::kConfigLines> lines;
  std::string tenLines;
  for (std::string& line : lines) {
    line = reference.ReadLine(kLineRoom);
    tenLines += line + "\r\n";
  }

  app::NewsConfig config;
  app::LoadConfig(config);
  RequireLines(config, lines);
  app::SaveConfig(config);
  if (ReadBytes(path) != tenLines) std::abort();
  RequireLines(app::ReadConfigFile(path), lines);
  return 0;
}
