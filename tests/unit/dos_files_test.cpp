#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/dos_errors.h"
#include "platform/files/file_replace.h"
#include "platform/files/file_system_name.h"
#include "platform/files/run_error.h"
#include "platform/files/text_file_reader.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

using testkit::ReadBytes;
using testkit::ScratchDirectory;
using testkit::WriteBytes;

using platform::FileOperation;

std::string ReportOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const platform::RunError& error) {
    return error.what();
  }
  return "no error";
}

TEST(DosFiles, SystemErrorsBecomeDosErrorNumbers) {
  ScratchDirectory folder;
  fs::create_directory("sub");
  const struct {
    int systemError;
    FileOperation operation;
    const char* path;
    int dosError;
  } cases[] = {
      {ENOENT, FileOperation::kOpenForReading, "Tidewell.txt", 2},
      {ENOENT, FileOperation::kOpenForReading, "sub/news.txt", 2},
      {ENOENT, FileOperation::kOpenForReading, "nowhere/news.txt", 3},
      {ENOENT, FileOperation::kCreate, "nowhere/NEWS.ANS", 3},
      {ENOTDIR, FileOperation::kOpenForReading, "Tidewell.txt/x", 3},
      {EMFILE, FileOperation::kOpenForReading, "a", 4},
      {ENFILE, FileOperation::kCreate, "a", 4},
      {EACCES, FileOperation::kCreate, "a", 5},
      {EROFS, FileOperation::kCreate, "a", 5},
      {EISDIR, FileOperation::kOpenForReading, "a", 5},
      {EIO, FileOperation::kRead, "a", 100},
      {EIO, FileOperation::kOpenForReading, "a", 100},
      {ENOSPC, FileOperation::kWrite, "a", 101},
      {EDQUOT, FileOperation::kClose, "a", 101},
      {EFBIG, FileOperation::kWrite, "a", 101},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::DosErrorFor(c.systemError, c.operation, c.path), c.dosError) << c.path;
  }
}

TEST(DosFiles, RunErrorReportsNameTheNumberMeaningAndFile) {
  ScratchDirectory folder;
  EXPECT_EQ(ReportOf([] { platform::TextFileReader reader("Tidewell.txt"); }),
            "Runtime error 2: file not found (Tidewell.txt)");
  EXPECT_EQ(ReportOf([] { platform::TextFileReader reader("gone/Tidewell.txt"); }),
            "Runtime error 3: path not found (gone/Tidewell.txt)");
  EXPECT_EQ(ReportOf([] { platform::ReplaceFile("gone/NEWS.ANS"); }),
            "Runtime error 3: path not found (gone/NEWS.ANS)");
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  const struct {
    int code;
    const char* text;
  } meanings[] = {{4, "too many open files"},
                  {5, "access denied"},
                  {100, "disk read error"},
                  {101, "disk write error"}};
  for (const auto& m : meanings) {
    EXPECT_EQ(platform::RunError(m.code, "f").what(),
              "Runtime error " + std::to_string(m.code) + ": " + m.text + " (f)");
  }
}

TEST(DosFiles, ReplaceFileCreatesANewFileWithTheUsualMode) {
  ScratchDirectory folder;
  const mode_t previousMask = umask(022);
  auto file = platform::ReplaceFile("NEWS.ASC");
  file->Write("page\r\n");
  file->Write(std::string(100'000, 'x'));
  file->Close();
  umask(previousMask);
  EXPECT_EQ(ReadBytes("NEWS.ASC"), "page\r\n" + std::string(100'000, 'x'));
  EXPECT_EQ(fs::status("NEWS.ASC").permissions(), static_cast<fs::perms>(0644));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

std::ptrdiff_t OpenDescriptors() {
  return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

// The replaced file is closed on a thread of its own; once the sink is gone nothing of it is
// left open, so its blocks are free.
TEST(DosFiles, AReplacedFileIsReleasedWhenTheReplacementEnds) {
  ScratchDirectory folder;
  WriteBytes("NEWS.ANS", std::string(100'000, 'o'));
  const std::ptrdiff_t before = OpenDescriptors();
  {
    auto file = platform::ReplaceFile("NEWS.ANS");
    file->Write("new page\r\n");
    file->Close();
  }
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(ReadBytes("NEWS.ANS"), "new page\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST(DosFiles, AnAbandonedReplacementLeavesNoTemporaryFile) {
  ScratchDirectory folder;
  WriteBytes("NEWS.ANS", "old");
  {
    auto file = platform::ReplaceFile("NEWS.ANS");
    file->Write("half a page");
  }
  EXPECT_EQ(ReadBytes("NEWS.ANS"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace

namespace {

TEST(TextFileReader, LineEndsAcrossTheReadBuffer) {
  ScratchDirectory folder;
  // The CR is the last byte of the first 64 KiB read and its LF the first of the next.
  WriteBytes("news.txt", std::string(65535, 'a') + "\r\nnext\r\n\x1A" + "after");
  platform::TextFileReader reader("news.txt");
  util::CountedString line;
  reader.ReadLine(line);
  EXPECT_EQ(line.View(), std::string(255, 'a'));
  reader.ReadLine(line);
  EXPECT_EQ(line.View(), "next");
  EXPECT_TRUE(reader.AtEnd());
  reader.ReadLine(line);
  EXPECT_EQ(line.View(), "");
  EXPECT_TRUE(reader.AtEnd());
}

// Lines are scanned sixteen bytes at a time: a stop byte at any offset in a block, or in the
// bytes after the last whole block, ends the line there.
TEST(TextFileReader, EveryStopByteEndsTheLineAtEveryOffset) {
  ScratchDirectory folder;
  for (const char stop : {'\r', '\n', '\x1A'}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
      WriteBytes("news.txt", text + stop + "rest\r\n");
      platform::TextFileReader reader("news.txt");
      util::CountedString line;
      reader.ReadLine(line);
      EXPECT_EQ(line.View(), text) << "stop " << int(stop) << " after " << length;
      reader.ReadLine(line);
      EXPECT_EQ(line.View(), stop == '\x1A' ? "" : "rest") << int(stop) << " " << length;
    }
  }
}

}  // namespace

namespace {

// Configured names are code page 437 unless they are valid UTF-8 already: a stray, cut or
// overlong sequence makes the whole name code page 437.
TEST(FileSystemName, Cp437BecomesUtf8AndUtf8StaysAsItIs) {
  const struct {
    const char* configured;
    const char* onDisk;
  } cases[] = {
      {"NEWS.ANS", "NEWS.ANS"},
      {"NEWS.ANS\x82", "NEWS.ANS\xC3\xA9"},          // é
      {"news\xC3\xA9.asc", "news\xC3\xA9.asc"},      // UTF-8 é as typed in an editor
      {"\xC3", "\xE2\x94\x9C"},                      // a lead byte alone is ├
      {"\xC0\xA9", "\xE2\x94\x94\xE2\x8C\x90"},      // overlong: └⌐
      {"\xED\xA0\x80", "\xCF\x86\xC3\xA1\xC3\x87"},  // a surrogate: φáÇ
      {"dir/\x9A.txt", "dir/\xC3\x9C.txt"},          // Ü, the folder kept
      {"\x01\x7F\xE1", "\x01\x7F\xC3\x9F"},          // bytes below 80h stay
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::FileSystemName(c.configured), c.onDisk) << c.configured;
  }
}

}  // namespace
