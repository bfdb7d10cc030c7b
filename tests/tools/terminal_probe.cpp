// A small program around the real terminal layer, for the pseudo-terminal tests of what the
// program itself does not reach yet:
//   terminal_probe keys          draws "READY", then lists every key read ("00 48" for Up) on
//                                its own row until it reads "q" (or 20 keys)
// Every mode but "sleep" says at the start that the run reads keys.
//   terminal_probe sleep <ms>    draws "SLEEPING", waits without reading keys, ends
//   terminal_probe sleep-keys <ms>  draws "SLEEPING", waits, then reads keys as "keys"
//   terminal_probe key-sleep <ms>  draws "READY", reads one key, draws "GOT", waits, ends
//   terminal_probe cursor        draws "UNDERLINE" with the normal cursor, then "BLOCK"
//                                with the block cursor, waits for a key
//   terminal_probe temp-keys     makes the temporary file "probe.tmp" in the current folder,
//                                registered for removal at an ending signal, then as "keys"
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/pc/surface.h"
#include "platform/signals/temp_file_registry.h"
#include "platform/terminal/system_machine.h"

int main(int argc, char** argv) {
  platform::SystemMachine system;
  platform::Machine& machine = system.RunMachine();
  const platform::Surface console(machine);

  const std::string mode = argc > 1 ? argv[1] : "keys";
  if (mode == "temp-keys") {
    close(open("probe.tmp", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    platform::RegisterTempFile("probe.tmp");
  }
  console.StartConsole();
  console.ClearScreen();
  if (mode != "sleep") machine.StartReadingKeys();
  if (mode == "sleep") {
    console.WriteLine("SLEEPING");
    machine.Sleep(argc > 2 ? std::atoi(argv[2]) : 1000);
  } else if (mode == "key-sleep") {
    console.WriteLine("READY");
    machine.ReadKey();
    console.WriteLine("GOT");
    machine.Sleep(argc > 2 ? std::atoi(argv[2]) : 1000);
  } else if (mode == "cursor") {
    console.WriteLine("UNDERLINE");
    machine.Refresh();
    console.WriteLine("BLOCK");
    machine.Screen().cursorShape = platform::CursorShape::kBlock;
    machine.ReadKey();
  } else {
    if (mode == "sleep-keys") {
      console.WriteLine("SLEEPING");
      machine.Sleep(argc > 2 ? std::atoi(argv[2]) : 1000);
    }
    console.WriteLine("READY");
    for (int count = 0; count < 20; ++count) {
      while (!machine.WaitForKey(200)) {
      }
      const platform::PcKey key = machine.ReadKey();
      char text[16];
      std::snprintf(text, sizeof text, "%02X %02X", key.character, key.scan);
      console.WriteLine(text);
      if (key.character == 'q') break;
    }
  }
  system.Terminal().Finish(machine.Screen());
  return 0;
}
