/*
 * Checks what the writer puts on the process's real standard output by pointing that descriptor at
 * a scratch file, a full device or a pipe. Each test opens its own descriptor, makes its calls
 * inside WithStandardOutputOn and checks the results after standard output is back, so gtest's
 * messages stay out of the captured text.
 */
#include "platform/terminal/plain_text_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/files/run_error.h"
#include "scratch_directory.h"
#include "util/cp437.h"

namespace {

// Runs the writes with standard output on the descriptor given, and puts it back.
void WithStandardOutputOn(int descriptor, const std::function<void()>& writes) {
  // Text that stdio still holds would otherwise come out later, on the test's descriptor.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  ASSERT_GE(saved, 0);
  // A failed ASSERT leaves this helper only: the writes are skipped and the calling test goes on.
  ASSERT_GE(dup2(descriptor, STDOUT_FILENO), 0);
  try {
    writes();
  } catch (...) {
    dup2(saved, STDOUT_FILENO);
    close(saved);
    throw;
  }
  dup2(saved, STDOUT_FILENO);
  close(saved);
}

std::string Glyph(std::uint8_t character) {
  std::string text;
  util::AppendGlyphUtf8(text, character);
  return text;
}

TEST(PlainTextWriter, ConsoleTextKeepsTheLineControlsAndGlyphTextDrawsThem) {
  testkit::ScratchDirectory scratch;
  const std::string name = (scratch.Path() / "out").string();
  const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  platform::PlainTextWriter writer;
  WithStandardOutputOn(file, [&] {
    writer.Text("a\a\b\r\n\x01\xFE");
    writer.Glyphs("\a\b\r\n");
  });
  close(file);
  std::string written;
  if (std::FILE* in = std::fopen(name.c_str(), "rb")) {
    for (int ch; (ch = std::fgetc(in)) != EOF;) written += static_cast<char>(ch);
    std::fclose(in);
  }
  // Text passes BEL, BS, CR and LF through as bytes but draws 0x01 and 0xFE, the latter as U+25A0
  // (E2 96 A0). Glyphs draws all four controls.
  EXPECT_EQ(written, "a\a\b\r\n" + Glyph(0x01) + "\xE2\x96\xA0" + Glyph('\a') + Glyph('\b') +
                         Glyph('\r') + Glyph('\n'));
}

// The console's text lost ends the run; lost text from a file or a field does not.
TEST(PlainTextWriter, LostConsoleTextIsADiskWriteError) {
  // Every write to this device fails for lack of space, so Text has to notice the loss before it
  // returns.
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  platform::PlainTextWriter writer;
  bool textThrew = false;
  bool glyphsThrew = false;
  WithStandardOutputOn(full, [&] {
    try {
      writer.Text("report line\n");
    } catch (const platform::RunError&) {
      textThrew = true;
    }
    try {
      writer.Glyphs("field");
    } catch (const platform::RunError&) {
      glyphsThrew = true;
    }
  });
  close(full);
  EXPECT_TRUE(textThrew);
  EXPECT_FALSE(glyphsThrew);
}

TEST(PlainTextWriter, TheReaderIsGoneOnceThePipeHasNoReadingEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  platform::PlainTextWriter writer;
  bool goneWhileRead = true;
  bool goneAfterClose = false;
  WithStandardOutputOn(ends[1], [&] {
    goneWhileRead = writer.ReaderGone();
    // Nothing is written to the pipe, so the answer can't come from a failed write.
    close(ends[0]);
    goneAfterClose = writer.ReaderGone();
  });
  close(ends[1]);
  EXPECT_FALSE(goneWhileRead);
  EXPECT_TRUE(goneAfterClose);
}

}  // namespace
