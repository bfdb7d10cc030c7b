#include "app/model/config_line_extents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_directory.h"
#include "util/buffer_sizes.h"

namespace {

using testkit::ScratchDirectory;

struct Expected {
  std::uint64_t bytes;
  bool utf8;
};

// Lines are split as the configuration reader splits them, whatever their length, and a line is
// UTF-8 only when all of it is, also where a character straddles two pieces of the file.
TEST(ConfigLineExtents, MeasuresEachLineWholeByTheReadersRules) {
  const std::string straddling = std::string(util::kFileBufferSize - 1, 'a') + "\xC3\xA9";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Expected> lines;  // the first lines; the rest are empty
  } cases[] = {
      {"CR LF, CR, LF and one LF after CR",
       "10\r\n13\r\nab\n\rx",
       {{2, true}, {2, true}, {2, true}, {0, true}, {1, true}}},
      {"byte 26 ends the file",
       std::string("10\r\n1\x1A") + "3\r\nx\r\n",
       {{2, true}, {1, true}, {0, true}}},
      {"a long line is measured whole", std::string(300, 'A') + "\r\n13", {{300, true}, {2, true}}},
      {"code page 437 past byte 255", std::string(300, 'A') + "\x82\r\n", {{301, false}}},
      {"a UTF-8 character across two pieces", straddling + "\r\n", {{straddling.size(), true}}},
      {"a character cut by the line end", "ab\xE2\x94\r\n\xE2\x94\x9C", {{4, false}, {3, true}}},
      {"a lone lead byte then plain text", "\xC3xyzw", {{5, false}}},
      {"lines after the tenth are not read", std::string(10, '\n') + std::string(300, 'z'), {}},
  };
  for (const auto& test : cases) {
    ScratchDirectory folder;
    folder.Write("Tidewell.cfg", test.bytes);
    const app::ConfigLineExtents measured = app::MeasureConfigLines("Tidewell.cfg");
    for (std::size_t line = 0; line < measured.size(); ++line) {
      const Expected expected = line < test.lines.size() ? test.lines[line] : Expected{0, true};
      EXPECT_EQ(measured[line].bytes, expected.bytes) << test.what << ", line " << line + 1;
      EXPECT_EQ(measured[line].utf8, expected.utf8) << test.what << ", line " << line + 1;
    }
  }
}

}  // namespace
