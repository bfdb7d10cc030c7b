#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "in_memory_devices.h"
#include "platform/machine.h"
#include "scratch_directory.h"

// A scratch folder, current while the object lives, with whole-file helpers by name.
class ScratchFolder : public ScratchDirectory {
 public:
  void Write(const std::string& name, std::string_view bytes) const {
    WriteBytes(Path() / name, bytes);
  }
  std::string Read(const std::string& name) const { return ReadBytes(Path() / name); }
  // The names in the folder, sorted.
  std::vector<std::string> Names() const;
};

// Scripted keys that keep a picture of the screen as it was when each key was taken, and of
// the screen as it was when the program last waited for a key it did not take.
class PicturingKeys : public platform::ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  void Watch(const platform::ScreenBuffer& screen) { screen_ = &screen; }

  bool WaitForKey(int timeoutMilliseconds) override;
  platform::PcKey ReadKey() override;

  // The screen when key number `index` (from 0) was taken.
  const platform::ScreenBuffer& AtKey(std::size_t index) const { return atKey_.at(index); }
  std::size_t KeysTaken() const { return atKey_.size(); }
  const platform::ScreenBuffer& AtLastWait() const { return atWait_; }

 private:
  const platform::ScreenBuffer* screen_ = nullptr;
  std::vector<platform::ScreenBuffer> atKey_;
  platform::ScreenBuffer atWait_;
};

// The program on in-memory devices with a terminal, keys typed from a script.
struct EditorRun {
  EditorRun() { keys.Watch(machine.Screen()); }

  // Types keys: a character, or 0 and a scan code.
  EditorRun& Char(char character, int idleMilliseconds = 0);
  EditorRun& Text(std::string_view text);
  EditorRun& Scan(std::uint8_t scan, int idleMilliseconds = 0);
  EditorRun& Up() { return Scan(0x48); }
  EditorRun& Down() { return Scan(0x50); }
  EditorRun& Return() { return Char('\r'); }
  EditorRun& Esc() { return Char('\x1B'); }
  EditorRun& Space() { return Char(' '); }

  app::ProgramOutcome Config() { return app::RunProgram({"CONFIG"}); }
  const platform::ScreenBuffer& Screen() { return machine.Screen(); }

  platform::FakeClock clock{{1995, 1, 5, 9, 3, 7, 0}};
  PicturingKeys keys{clock};
  platform::SequenceRandom random;
  platform::CapturingDisplay display{true};
  platform::Machine machine{clock, keys, random, display};
  platform::MachineScope scope{machine};
};

// The characters of a screen row, from a column on, as code page 437 bytes.
std::string RowText(const platform::ScreenBuffer& screen, int row, int column = 1, int length = 80);
// True when every cell of the run has the attribute.
bool RunHasAttribute(const platform::ScreenBuffer& screen, int row, int column, int length,
                     std::uint8_t attribute);

// The bytes of a configuration file of the given lines, each ended by CR LF.
std::string ConfigBytes(const std::vector<std::string>& lines);
