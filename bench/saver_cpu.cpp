// Processor share of the key wait, with the real clock: first while the idle seconds are
// counted, then while the screen saver blanks the screen. The keyboard blocks like a terminal's
// does and delivers a key at the end; the display turns every shown screen into the terminal's
// bytes with the real presenter and writes them to /dev/null.
//
// Usage: bench_saver_cpu [saver seconds, default 10]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "in_memory_devices.h"
#include "platform/pc/machine.h"
#include "platform/terminal/screen_presenter.h"
#include "platform/terminal/system_devices.h"
#include "ui/user_interface.h"

namespace {

using Steady = std::chrono::steady_clock;

// No key until the deadline; waiting sleeps, as a blocking read does.
class IdleKeyboard : public platform::Keyboard {
 public:
  explicit IdleKeyboard(Steady::time_point deadline) : deadline_(deadline) {}
  bool KeyWaiting() override { return Steady::now() >= deadline_; }
  bool WaitForKey(int timeoutMilliseconds) override {
    const auto until =
        std::min(deadline_, Steady::now() + std::chrono::milliseconds(timeoutMilliseconds));
    std::this_thread::sleep_until(until);
    ++waits;
    return KeyWaiting();
  }
  platform::PcKey ReadKey() override {
    std::this_thread::sleep_until(deadline_);
    return {27, 0};
  }
  long waits = 0;

 private:
  Steady::time_point deadline_;
};

class PresentingDisplay : public platform::CellDisplay, public platform::TextOutput {
 public:
  PresentingDisplay() : sink_(std::fopen("/dev/null", "wb")) {}
  ~PresentingDisplay() override { std::fclose(sink_); }
  void Show(const platform::ScreenBuffer& screen) override {
    const std::string frame = presenter_.Frame(screen);
    bytes += static_cast<long>(frame.size());
    std::fwrite(frame.data(), 1, frame.size(), sink_);
    std::fflush(sink_);
  }
  void Text(std::string_view) override {}
  void Glyphs(std::string_view) override {}
  void Bell() override {}
  long bytes = 0;

 private:
  platform::ScreenPresenter presenter_;
  std::FILE* sink_;
};

double CpuSeconds() {
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
  const int saverSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
  constexpr int kTimeout = 2;
  const auto start = Steady::now();
  // The saver starts after the timeout + 1st change of the seconds, so 2 to 3 s after the start.
  IdleKeyboard keys(start + std::chrono::seconds(kTimeout + 1 + saverSeconds));
  platform::SystemClock clock;
  platform::SystemRandom random;
  PresentingDisplay display;
  platform::Display output(display, display, true);
  platform::Machine machine(clock, keys, random, output);
  ui::UserInterface ui(machine);
  ui::KeyWait& wait = ui.keys;
  wait.settings.saverTimeout = kTimeout;

  double saverCpuStart = 0;
  Steady::time_point saverStart{};
  long wakesBeforeSaver = 0;
  int black = 0;
  wait.settings.idleHook = [&] {
    black = 0;
    for (const platform::Cell& cell : machine.Screen().cells) black += cell.attribute == 0;
    if (saverStart == Steady::time_point{} && wait.Saver().ClockIdleSeconds() > kTimeout) {
      saverStart = Steady::now();
      saverCpuStart = CpuSeconds();
      wakesBeforeSaver = keys.waits;
    }
  };

  const double cpuStart = CpuSeconds();
  wait.ReadUiKey();
  const auto end = Steady::now();
  const double cpuEnd = CpuSeconds();

  const auto seconds = [](Steady::duration d) { return std::chrono::duration<double>(d).count(); };
  const double countingWall = seconds(saverStart - start);
  const double saverWall = seconds(end - saverStart);
  std::printf("counting: %.2f s wall, %.3f%% of one core, %ld wakes\n", countingWall,
              100.0 * (saverCpuStart - cpuStart) / countingWall, wakesBeforeSaver);
  std::printf("saver:    %.2f s wall, %.3f%% of one core, %ld wakes\n", saverWall,
              100.0 * (cpuEnd - saverCpuStart) / saverWall, keys.waits - wakesBeforeSaver);
  std::printf("saver:    %d of 2000 cells black before the key (screen restored after it)\n",
              black);
  std::printf("terminal: %ld bytes sent in all\n", display.bytes);
  return 0;
}
