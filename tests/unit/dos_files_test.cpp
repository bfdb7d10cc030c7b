#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/byte_reader.h"
#include "platform/files/dos_errors.h"
#include "platform/files/file_replace.h"
#include "platform/files/file_system_name.h"
#include "platform/files/run_error.h"
#include "platform/files/text_file_reader.h"
#include "platform/files/whole_file.h"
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
    int dosError;  // the number it shows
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
    EXPECT_EQ(platform::DosErrorNumber(platform::DosErrorFor(c.systemError, c.operation, c.path)),
              c.dosError)
        << c.path;
  }
}

TEST(DosFiles, RunErrorReportsNameTheNumberMeaningAndFile) {
  ScratchDirectory folder;
  EXPECT_EQ(ReportOf([] { (void)platform::TextFileReader::Open("Tidewell.txt").OrEndRun(); }),
            "Runtime error 2: file not found (Tidewell.txt)");
  EXPECT_EQ(ReportOf([] { (void)platform::TextFileReader::Open("gone/Tidewell.txt").OrEndRun(); }),
            "Runtime error 3: path not found (gone/Tidewell.txt)");
  EXPECT_EQ(ReportOf([] { (void)platform::ReplaceFile("gone/NEWS.ANS").OrEndRun(); }),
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
    EXPECT_EQ(platform::RunError(static_cast<platform::DosError>(m.code), "f").what(),
              "Runtime error " + std::to_string(m.code) + ": " + m.text + " (f)");
  }
}

TEST(DosFiles, ReplaceFileCreatesANewFileWithTheUsualMode) {
  ScratchDirectory folder;
  const mode_t previousMask = umask(022);
  auto file = platform::ReplaceFile("NEWS.ASC").OrEndRun();
  ASSERT_TRUE(file->Write("page\r\n").Ok());
  ASSERT_TRUE(file->Write(std::string(100'000, 'x')).Ok());
  ASSERT_TRUE(file->Close().Ok());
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
    auto file = platform::ReplaceFile("NEWS.ANS").OrEndRun();
    ASSERT_TRUE(file->Write("new page\r\n").Ok());
    ASSERT_TRUE(file->Close().Ok());
  }
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(ReadBytes("NEWS.ANS"), "new page\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// True when one of this process's descriptors reaches the file with this identity.
bool HeldOpen(const struct stat& file) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    struct stat reached {};
    if (stat(entry.path().c_str(), &reached) == 0 && reached.st_ino == file.st_ino &&
        reached.st_dev == file.st_dev) {
      return true;
    }
  }
  return false;
}

// Closing lets go of every descriptor of the replaced file (the one kept since its name was
// checked too), so that its blocks are freed while the run goes on, not when it ends.
TEST(DosFiles, AReplacedFileIsLetGoAtClose) {
  ScratchDirectory folder;
  WriteBytes("NEWS.ANS", std::string(100'000, 'o'));
  struct stat old {};
  ASSERT_EQ(stat("NEWS.ANS", &old), 0);
  auto file = platform::ReplaceFile("NEWS.ANS").OrEndRun();
  ASSERT_TRUE(HeldOpen(old));
  ASSERT_TRUE(file->Write("new page\r\n").Ok());
  ASSERT_TRUE(file->Close().Ok());
  // The closing thread may still be at it: up to 10 s.
  for (int wait = 0; wait < 1000 && HeldOpen(old); ++wait) usleep(10'000);
  EXPECT_FALSE(HeldOpen(old));
  EXPECT_EQ(ReadBytes("NEWS.ANS"), "new page\r\n");
}

// A file with a second name is written in place, after the temporary file reads back as what
// was written: every byte counts in that check, whether it came alone or gathered.
TEST(DosFiles, AFileWrittenInPlaceChecksEveryWayOfWriting) {
  ScratchDirectory folder;
  WriteBytes("NEWS.ANS", "old");
  fs::create_hard_link("NEWS.ANS", "BBS.ANS");
  auto file = platform::ReplaceFile("NEWS.ANS").OrEndRun();
  ASSERT_TRUE(file->Write("alone ").Ok());
  const std::string_view pieces[] = {"gathered ", "pieces"};
  ASSERT_TRUE(file->WriteGathered(pieces).Ok());
  ASSERT_TRUE(file->Close().Ok());
  EXPECT_EQ(ReadBytes("NEWS.ANS"), "alone gathered pieces");
  EXPECT_EQ(ReadBytes("BBS.ANS"), "alone gathered pieces");
}

TEST(DosFiles, AnAbandonedReplacementLeavesNoTemporaryFile) {
  ScratchDirectory folder;
  WriteBytes("NEWS.ANS", "old");
  {
    auto file = platform::ReplaceFile("NEWS.ANS").OrEndRun();
    ASSERT_TRUE(file->Write("half a page").Ok());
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
  platform::TextFileReader reader = platform::TextFileReader::Open("news.txt").OrEndRun();
  util::CountedString line;
  ASSERT_TRUE(reader.ReadLine(line).Ok());
  EXPECT_EQ(line.View(), std::string(255, 'a'));
  ASSERT_TRUE(reader.ReadLine(line).Ok());
  EXPECT_EQ(line.View(), "next");
  EXPECT_TRUE(reader.AtEnd().OrEndRun());
  ASSERT_TRUE(reader.ReadLine(line).Ok());
  EXPECT_EQ(line.View(), "");
  EXPECT_TRUE(reader.AtEnd().OrEndRun());
}

// A read that fails after the open (the process's own memory from address 0 cannot be read) is
// the caller's to handle: every reading operation answers with the disk read error and the name,
// and a failed line leaves no end of file behind it that would pass for a whole file.
TEST(TextFileReader, AFailedReadIsAnsweredNotThrown) {
  const std::string name = "/proc/self/mem";
  auto text = platform::TextFileReader::Open(name);
  if (!text.Ok()) GTEST_SKIP() << name << " cannot be opened here";
  const auto expectReadError = [&](const platform::FileFailure& failure, const char* operation) {
    EXPECT_EQ(failure.error, platform::DosError::kDiskReadError) << operation;
    EXPECT_EQ(failure.name, name) << operation;
  };
  util::CountedString line;
  const platform::FileStatus lineRead = text.Value().ReadLine(line);
  ASSERT_FALSE(lineRead.Ok());
  expectReadError(lineRead.Failure(), "ReadLine");
  const platform::FileResult<bool> atEnd = text.Value().AtEnd();
  ASSERT_FALSE(atEnd.Ok());
  expectReadError(atEnd.Failure(), "AtEnd");

  auto bytes = platform::ByteReader::Open(name);
  ASSERT_TRUE(bytes.Ok());
  char buffer[16];
  const platform::FileResult<std::size_t> read = bytes.Value().Read(buffer, sizeof buffer);
  ASSERT_FALSE(read.Ok());
  expectReadError(read.Failure(), "ByteReader::Read");

  const platform::FileResult<std::string> whole = platform::ReadWholeFile(name);
  ASSERT_FALSE(whole.Ok());
  expectReadError(whole.Failure(), "ReadWholeFile");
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
      platform::TextFileReader reader = platform::TextFileReader::Open("news.txt").OrEndRun();
      util::CountedString line;
      ASSERT_TRUE(reader.ReadLine(line).Ok());
      EXPECT_EQ(line.View(), text) << "stop " << int(stop) << " after " << length;
      ASSERT_TRUE(reader.ReadLine(line).Ok());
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
