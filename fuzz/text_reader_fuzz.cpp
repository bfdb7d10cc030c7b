// The DOS text-file reader on any bytes reads the same lines as a plain reference reading: the
// same bytes in each line (cut at the room there is for it), the same line ends (CR, LF, CR LF),
// the same end at byte 26 or the physical end, and empty lines past the end. The first byte
// chooses how much room each line has; the rest is the file.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "platform/files/text_file_reader.h"
#include "reference_text.h"
#include "test_machine.h"

namespace {

using testkit::MemoryFile;
using testkit::ReferenceText;
using testkit::TestMachine;

using LineReading = std::string (*)(platform::TextFileReader&);

template <std::size_t N>
std::string ReadInto(platform::TextFileReader& reader) {
  util::BasicCountedString<N> line;
  reader.ReadLine(line);
  return std::string(line.View());
}

struct Room {
  std::size_t capacity;
  LineReading read;
};

// A full counted string (the 255 cut), a news text line, and lines cut short within a buffer.
constexpr std::array<Room, 4> kRooms{
    {{255, ReadInto<255>}, {62, ReadInto<62>}, {16, ReadInto<16>}, {1, ReadInto<1>}}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t roomChoices = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  TestMachine machine(false);  // no terminal
  MemoryFile file(data + 1, size - 1);
  platform::TextFileReader reader(file.Path());
  ReferenceText reference(bytes);
  std::size_t lines = 0;
  do {
    const Room& room = kRooms[(roomChoices >> (2 * (lines % 4))) % kRooms.size()];
    if (room.read(reader) != reference.ReadLine(room.capacity)) std::abort();
    if (reader.AtEnd() != reference.AtEnd()) std::abort();
    if (++lines > bytes.size() + 1) std::abort();  // every line read takes at least one byte
  } while (!reference.AtEnd());
  // Past the end every line reads as empty, and the end stays.
  for (const Room& room : kRooms) {
    if (!room.read(reader).empty() || !reader.AtEnd()) std::abort();
  }
  return 0;
}
