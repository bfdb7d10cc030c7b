#include "platform/files/write_behind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/create/screen_outputs.h"
#include "app/create/screen_writer.h"
#include "platform/files/run_error.h"
#include "platform/pc/surface.h"
#include "scratch_directory.h"
#include "test_machine.h"

namespace {

using platform::ByteSink;
using platform::DosError;
using platform::FileFailure;
using platform::FileStatus;
using platform::WriteBehind;

// What the sinks of one test wrote, batch by batch, in the order they wrote it.
struct WriteLog {
  std::mutex mutex;
  std::vector<std::string> batches;  // "NAME:bytes"
};

// A sink that takes its time over each batch and reads the pieces only after that, so that
// bytes changed meanwhile by the caller show in what it wrote: long enough for the caller to fill
// the rest of a ring of batches meanwhile. Its Nth batch (from 1) can fail.
class SlowSink : public ByteSink {
 public:
  SlowSink(std::string name, WriteLog& log, int failingBatch = 0)
      : name_(std::move(name)), log_(log), failingBatch_(failingBatch) {}

  FileStatus Write(std::string_view bytes) override {
    std::string_view pieces[] = {bytes};
    return WriteGathered(pieces);
  }
  FileStatus WriteGathered(std::span<const std::string_view> pieces) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (++batches_ == failingBatch_) return FileFailure{DosError::kDiskWriteError, name_};
    std::string bytes;
    for (const std::string_view piece : pieces) bytes += piece;
    const std::lock_guard lock(log_.mutex);
    log_.batches.push_back(name_ + ":" + bytes);
    return {};
  }
  FileStatus Close() override { return {}; }

 private:
  std::string name_;
  WriteLog& log_;
  int failingBatch_;
  int batches_ = 0;
};

TEST(WriteBehind, WritesTheBatchesOfAllSinksInTheOrderHandedOver) {
  WriteLog log;
  SlowSink ansi("ANS", log);
  SlowSink ascii("ASC", log);
  const std::string_view first[] = {"page ", "one"};
  const std::string_view second[] = {"plain"};
  const std::string_view third[] = {"page two"};
  WriteBehind behind;
  behind.Hand(ansi, first);
  behind.Hand(ascii, second);
  const WriteBehind::Ticket last = behind.Hand(ansi, third);
  ASSERT_TRUE(behind.WaitFor(last).Ok());
  EXPECT_EQ(log.batches, (std::vector<std::string>{"ANS:page one", "ASC:plain", "ANS:page two"}));
}

// As if the writes had been made in turn: the run ends with the first failure, and nothing
// handed over after it reaches a file.
TEST(WriteBehind, NothingAfterAFailureIsWritten) {
  WriteLog log;
  SlowSink ansi("NEWS.ANS", log, 2);
  SlowSink ascii("NEWS.ASC", log, 1);
  const std::string_view bytes[] = {"x"};
  WriteBehind behind;
  const WriteBehind::Ticket first = behind.Hand(ansi, bytes);
  behind.Hand(ansi, bytes);   // fails
  behind.Hand(ascii, bytes);  // would fail too, but is never written
  const WriteBehind::Ticket last = behind.Hand(ansi, bytes);
  const FileStatus status = behind.WaitFor(last);
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.Failure().name, "NEWS.ANS");
  EXPECT_EQ(status.Failure().error, DosError::kDiskWriteError);
  EXPECT_FALSE(behind.WaitFor(first).Ok());  // the run has failed: every later wait says so
  EXPECT_EQ(log.batches, std::vector<std::string>{"NEWS.ANS:x"});
}

// A sink that tells on which thread each part of a batch came: what needs no disk is done on the
// thread that makes the bytes, in their order, and only the writing on the writing thread.
class TwoPartSink : public ByteSink {
 public:
  struct Part {
    std::string what;  // "account:bytes" or "write:bytes"
    std::thread::id thread;
  };

  FileStatus Write(std::string_view) override { return {}; }  // never called
  void Account(std::span<const std::string_view> pieces) override { Log("account", pieces); }
  FileStatus WriteAccounted(std::span<const std::string_view> pieces) override {
    Log("write", pieces);
    return {};
  }
  FileStatus Close() override { return {}; }

  std::vector<Part> Parts() {
    const std::lock_guard lock(mutex_);
    return parts_;
  }

 private:
  void Log(const std::string& part, std::span<const std::string_view> pieces) {
    std::string bytes;
    for (const std::string_view piece : pieces) bytes += piece;
    const std::lock_guard lock(mutex_);
    parts_.push_back({part + ":" + bytes, std::this_thread::get_id()});
  }

  std::mutex mutex_;
  std::vector<Part> parts_;
};

TEST(WriteBehind, OnlyTheWritingIsLeftToTheWritingThread) {
  TwoPartSink sink;
  const std::string_view first[] = {"one"};
  const std::string_view second[] = {"two"};
  WriteBehind behind;
  behind.Hand(sink, first);
  ASSERT_TRUE(behind.WaitFor(behind.Hand(sink, second)).Ok());
  std::vector<std::string> accounted;
  std::vector<std::string> written;
  for (const TwoPartSink::Part& part : sink.Parts()) {
    const bool here = part.thread == std::this_thread::get_id();
    (part.what.starts_with("account:") ? accounted : written).push_back(part.what);
    EXPECT_EQ(here, part.what.starts_with("account:")) << part.what;
  }
  EXPECT_EQ(accounted, (std::vector<std::string>{"account:one", "account:two"}));
  EXPECT_EQ(written, (std::vector<std::string>{"write:one", "write:two"}));
}

TEST(WriteBehind, EndingWithBatchesInHandFinishesTheOneBeingWritten) {
  WriteLog log;
  SlowSink sink("ANS", log);
  const std::string_view bytes[] = {"x"};
  {
    WriteBehind behind;
    for (int batch = 0; batch < 20; ++batch) behind.Hand(sink, bytes);
  }
  const std::lock_guard lock(log.mutex);
  EXPECT_LT(log.batches.size(), 20u);
}

// A screen longer than the ring of batches, in changing bytes and fixed pieces: a batch's buffer
// is not filled again before the bytes in it are written.
TEST(ScreenWriterBehind, ABatchIsNotReusedBeforeItIsWritten) {
  WriteLog log;
  SlowSink sink("ANS", log);
  WriteBehind behind;
  app::ScreenWriter writer(sink, &behind);
  static const std::string frame(300, '=');
  std::string expected;
  std::string line;
  const std::size_t length = (app::ScreenWriter::kBatchesBehind + 2) * util::kPageBufferSize;
  for (int number = 0; expected.size() < length; ++number) {
    line = "line " + std::to_string(number) + std::string(number % 200, '.') + "\r\n";
    writer.Write(line);
    expected += line;
    if (number % 7 == 0) {
      writer.WriteFixed(frame);
      expected += frame;
    }
  }
  writer.Flush();
  std::string written;
  for (const std::string& batch : log.batches) written += batch.substr(4);
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_EQ(written, expected)
      << "first difference at "
      << std::mismatch(written.begin(), written.end(), expected.begin()).first - written.begin();
  EXPECT_GT(log.batches.size(), std::size_t{app::ScreenWriter::kBatchesBehind});
}

// A batch that fails while the next is gathered ends the run with its error at the latest when
// everything is flushed.
TEST(ScreenWriterBehind, AFailureBehindEndsTheRun) {
  WriteLog log;
  SlowSink sink("NEWS.ANS", log, 1);
  WriteBehind behind;
  app::ScreenWriter writer(sink, &behind);
  const std::string text(1000, 'x');
  try {
    for (std::size_t written = 0; written < 3 * util::kPageBufferSize; written += text.size()) {
      writer.Write(text);
    }
    writer.Flush();
    ADD_FAILURE() << "the run went on";
  } catch (const platform::RunError& error) {
    EXPECT_EQ(error.Code(), DosError::kDiskWriteError);
    EXPECT_NE(std::string(error.what()).find("NEWS.ANS"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(log.batches.empty());
}

// The threads of this process.
std::ptrdiff_t Threads() {
  namespace fs = std::filesystem;
  return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
}

// Only a screen that is a file on disk is written on a thread of its own: the console and the
// program's own streams are written by the run itself, in turn with what else it shows there.
TEST(ScreenOutputsBehind, OnlyAScreenFileGetsAWritingThread) {
  testkit::ScratchDirectory folder;
  const std::ptrdiff_t before = Threads();
  for (const bool terminal : {true, false}) {
    testkit::TestMachine test(terminal);
    const platform::Surface console(test.machine);
    const app::ScreenOutputs stream(console, "", std::nullopt);
    EXPECT_EQ(Threads(), before) << (terminal ? "the console" : "standard output");
  }
  testkit::TestMachine test(false);
  const app::ScreenOutputs files(platform::Surface(test.machine), "NEWS.ANS", "NEWS.ASC");
  EXPECT_EQ(Threads(), before + 1) << "one thread for both screen files";
}

}  // namespace
