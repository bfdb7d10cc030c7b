#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "config_bytes.h"
#include "in_memory_devices.h"
#include "pc_keys.h"
#include "program_on.h"
#include "scratch_directory.h"
#include "test_machine.h"

namespace testkit {

// Scripted keys that keep a picture of the screen as it was when each key was taken, and of
// the screen as it was when the program last waited for a key it did not take.
class PicturingKeys : public ScriptedKeyboard {
 public:
  using ScriptedKeyboard::ScriptedKeyboard;
  void Watch(const platform::ScreenBuffer& screen) { screen_ = &screen; }

  bool WaitForKey(int timeoutMilliseconds) override;
  platform::PcKey ReadKey() override;

  // The screen when key number `index` (from 0) was taken.
  const platform::ScreenBuffer& AtKey(std::size_t index) const { return atKey_.at(index); }
  std::size_t KeysTaken() const { return atKey_.size(); }
  const platform::ScreenBuffer& AtLastWait() const { return atWait_; }
  // How often the program waited for a key.
  int Waits() const { return waits_; }

 private:
  const platform::ScreenBuffer* screen_ = nullptr;
  std::vector<platform::ScreenBuffer> atKey_;
  platform::ScreenBuffer atWait_;
  int waits_ = 0;
};

// A test machine whose keys keep pictures of its screen.
struct PicturedMachine : BasicTestMachine<PicturingKeys> {
  explicit PicturedMachine(bool terminal = true) : BasicTestMachine(terminal) {
    keys.Watch(machine.Screen());
  }
};

// The program on in-memory devices with a terminal, keys typed from a script (keys.Type).
struct EditorRun : PicturedMachine {
  runenv::CommandOutcome Config() { return RunProgramOn(machine, {"CONFIG"}); }
};

// True when every cell of the run has the attribute.
bool RunHasAttribute(const platform::ScreenBuffer& screen, int row, int column, int length,
                     std::uint8_t attribute);

}  // namespace testkit
