#include "caller_terminal/page_book.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/view/screen_pager.h"
#include "caller_terminal/sauce_record.h"
#include "caller_terminal/screen_pages.h"
#include "pc_keys.h"
#include "platform/pc/pc_scan_codes.h"
#include "scratch_directory.h"
#include "screen_file_pages.h"
#include "test_machine.h"

namespace {

using testkit::Char;
using testkit::Scan;
using testkit::ScratchDirectory;
using testkit::TestMachine;

namespace scan = platform::scan_codes;

// Pages that start at clears, at FFs and where a line would scroll, with colours set on some
// pages only, so that a page read again must start from the terminal state of its start.
std::string ManyPages(int count) {
  std::string bytes;
  for (int page = 1; page <= count; ++page) {
    if (page % 7 == 0) bytes += "\x1b[3" + std::to_string(page % 8) + "m";
    if (page % 3 == 0) {
      for (int line = 1; line <= 25; ++line) bytes += "p" + std::to_string(page) + "\r\n";
    } else {
      bytes += (page % 2 == 0 ? "\f" : "\x1b[2J") + std::string("page ") + std::to_string(page);
    }
  }
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PageBook, AnyPageOfAFileIsTheSameAsReadInOneGo) {
  ScratchDirectory scratch;
  const std::string bytes = ManyPages(1500);
  WriteFile(scratch / "many.ans", bytes);
  const std::vector<platform::ScreenBuffer> expected = testkit::ScreenPages(bytes, 0);
  ASSERT_EQ(expected.size(), 1000u);

  caller::ScreenPageStream stream((scratch / "many.ans").string(), caller::ScreenPageRules(0));
  caller::PageBook book(stream);
  EXPECT_EQ(book.Known(), 0u);
  for (std::size_t read = 0; read < 10000 && book.ReadOn(); ++read) {
  }
  ASSERT_TRUE(book.Complete());
  ASSERT_EQ(book.Known(), expected.size());
  EXPECT_EQ(book.FirstKept(), 0u);
  // Far past the kept pages and the index's first thinning, backwards and forwards.
  for (const std::size_t number :
       {std::size_t{0}, std::size_t{1}, std::size_t{999}, std::size_t{13}, expected.size() - 1,
        std::size_t{777}, expected.size() - 70, std::size_t{778}}) {
    const auto page = book.Page(number);
    ASSERT_TRUE(page.has_value()) << number;
    EXPECT_TRUE(page->cells == expected[number].cells) << "page " << number;
  }
  // Reading on after going back still ends where it did.
  EXPECT_FALSE(book.ReadOn());
  EXPECT_EQ(book.Known(), expected.size());
}

// A clear that comes after the screen scrolled into the next page ends two pages at once; the
// second is found again from where the first ended.
TEST(PageBook, TwoPagesThatEndTogetherAreFoundAgain) {
  ScratchDirectory scratch;
  std::string bytes;
  for (int clear = 1; clear <= 100; ++clear) {
    bytes += "\x1b[2J";
    for (int line = 1; line <= 30; ++line) {
      bytes += std::to_string(clear) + "." + std::to_string(line) + "\r\n";
    }
  }
  WriteFile(scratch / "pairs.ans", bytes);
  const std::vector<platform::ScreenBuffer> expected = testkit::ScreenPages(bytes, 0);
  ASSERT_EQ(expected.size(), 200u);
  caller::ScreenPageStream stream((scratch / "pairs.ans").string(), caller::ScreenPageRules(0));
  caller::PageBook book(stream);
  for (std::size_t read = 0; read < 1000 && book.ReadOn(); ++read) {
  }
  ASSERT_EQ(book.Known(), expected.size());
  for (const std::size_t number : {std::size_t{1}, std::size_t{0}, std::size_t{77}, std::size_t{76},
                                   std::size_t{3}, std::size_t{199}}) {
    const auto page = book.Page(number);
    ASSERT_TRUE(page.has_value()) << number;
    EXPECT_TRUE(page->cells == expected[number].cells) << "page " << number;
  }
  EXPECT_EQ(testkit::RowText(*book.Page(77), 1).substr(0, 5), "39.26");
}

TEST(PageBook, AStreamKeepsItsLatestPages) {
  ScratchDirectory scratch;
  const std::filesystem::path fifo = scratch / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string bytes = ManyPages(200);
  std::thread writer([&] { WriteFile(fifo, bytes); });
  const std::vector<platform::ScreenBuffer> expected = testkit::ScreenPages(bytes, 0);
  {
    caller::ScreenPageStream stream(fifo.string(), caller::ScreenPageRules(0));
    caller::PageBook book(stream);
    for (std::size_t read = 0; read < 10000 && book.ReadOn(); ++read) {
    }
    ASSERT_EQ(book.Known(), expected.size());
    EXPECT_EQ(book.FirstKept(), expected.size() - caller::PageBook::kKeptPages);
    EXPECT_FALSE(book.Page(0).has_value());
    const auto last = book.Page(expected.size() - 1);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->cells == expected.back().cells);
  }
  writer.join();
}

// A SAUCE record of a character screen (128 bytes) that counts its comment lines.
std::string SauceRecord(std::uint8_t commentLines) {
  std::string record = "SAUCE00Title";
  record.resize(caller::kSauceRecordSize, ' ');
  record[94] = 1;
  record[104] = static_cast<char>(commentLines);
  return record;
}

// Row 1 of each page that a stream of the file gives, without trailing blanks.
std::vector<std::string> FirstRows(const std::filesystem::path& file) {
  caller::ScreenPageStream stream(file.string(), caller::ScreenPageRules(0));
  std::vector<std::string> rows;
  for (std::size_t read = 0; read < 100; ++read) {
    const auto page = stream.Next();
    if (!page) break;
    const std::string row = testkit::RowText(*page, 1);
    rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
  }
  return rows;
}

TEST(ScreenPageStream, TheScreenEndsWhereItsSauceRecordBegins) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;
  };
  const std::string comment = "COMNT" + std::string(64, 'c');
  const std::vector<Case> cases{
      {"a record without byte 26", "HELLO" + SauceRecord(0), {"HELLO"}},
      {"byte 26 before it", "HELLO\x1a" + SauceRecord(0), {"HELLO"}},
      {"with its comment block", "HI" + comment + SauceRecord(1), {"HI"}},
      {"comment lines counted but not there",
       "HI" + std::string(64, 'c') + SauceRecord(1),
       {"HI" + std::string(64, 'c')}},
      {"only a record", SauceRecord(0), {""}},
      {"not at the end", "HI" + SauceRecord(0) + "x", {"HISAUCE00Title"}},
  };
  ScratchDirectory scratch;
  for (const Case& test : cases) {
    WriteFile(scratch / "art.ans", test.bytes);
    EXPECT_EQ(FirstRows(scratch / "art.ans"), test.rows) << test.what;
  }
  // A page read again from its start ends there too.
  WriteFile(scratch / "art.ans", "one\x1b[2Jtwo" + SauceRecord(0));
  caller::ScreenPageStream stream((scratch / "art.ans").string(), caller::ScreenPageRules(0));
  const caller::ScreenPageStream::Place start = stream.Here();
  ASSERT_TRUE(stream.Next().has_value());
  const caller::ScreenPageStream::Place second = stream.Here();
  ASSERT_TRUE(stream.Next().has_value());
  EXPECT_FALSE(stream.Next().has_value());
  stream.GoTo(second);
  const auto again = stream.Next();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(testkit::RowText(*again, 1), "two" + std::string(77, ' '));
  EXPECT_FALSE(stream.Next().has_value());
  stream.GoTo(start);
  EXPECT_EQ(testkit::RowText(*stream.Next(), 1), "one" + std::string(77, ' '));

  // A stream's record is never seen: it is read to its end.
  const std::filesystem::path fifo = scratch / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { WriteFile(fifo, "HI" + SauceRecord(0)); });
  EXPECT_EQ(FirstRows(fifo), std::vector<std::string>{"HISAUCE00Title"});
  writer.join();
}

// Pages found one by one, without end or up to a last one: page n shows n + 1 in its corner.
class LazyPages : public caller::PageSource {
 public:
  explicit LazyPages(std::size_t last = 0) : last_(last) {}
  std::size_t Known() const override { return known_; }
  bool Complete() const override { return last_ != 0 && known_ == last_; }
  bool ReadOn() override {
    if (++reads_ > 100000) throw std::runtime_error("read on without end");
    if (Complete()) return false;
    ++known_;
    return true;
  }
  std::optional<platform::ScreenBuffer> Page(std::size_t number) override {
    platform::ScreenBuffer page;
    const std::string text = std::to_string(number + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      page.At(static_cast<int>(i + 1), 1).character = static_cast<std::uint8_t>(text[i]);
    }
    return page;
  }
  std::size_t reads_ = 0;

 private:
  std::size_t last_;
  std::size_t known_ = 0;
};

std::string StatusText(const TestMachine& machine) {
  const std::string line = machine.display.LineBelowText();
  return line.substr(0, line.find("  "));
}

TEST(ScreenPager, PagesAreReadAsTheyAreWanted) {
  {
    // While no key waits, a few pages are read ahead; the count says more may follow.
    TestMachine machine;
    machine.display.GiveRowBelow();
    LazyPages pages;
    EXPECT_THROW(app::PageThrough(machine.machine, pages, "endless"), testkit::KeyScriptExhausted);
    EXPECT_EQ(StatusText(machine), " Page 1 of 17+");
  }
  {
    // End reads on to the last page.
    TestMachine machine;
    machine.display.GiveRowBelow();
    machine.keys.Type(Scan(scan::kEnd));
    LazyPages pages(500);
    EXPECT_THROW(app::PageThrough(machine.machine, pages, "lazy"), testkit::KeyScriptExhausted);
    EXPECT_EQ(StatusText(machine), " Page 500 of 500");
    EXPECT_EQ(machine.RowText(1, 1, 3), "500");
  }
  for (const platform::PcKey key : {Char(27), Char('q'), Char(3)}) {
    // Reading on without end, a key that leaves leaves at once.
    TestMachine machine;
    machine.keys.Type(Scan(scan::kEnd));
    machine.keys.Type(key);
    LazyPages pages;
    app::PageThrough(machine.machine, pages, "endless");
    EXPECT_LT(pages.reads_, 100u);
  }
  {
    // Any other key stops the reading; the pager goes on.
    TestMachine machine;
    machine.display.GiveRowBelow();
    machine.keys.Type(Scan(scan::kEnd));
    machine.keys.Type(Char('x'));
    LazyPages pages;
    EXPECT_THROW(app::PageThrough(machine.machine, pages, "endless"), testkit::KeyScriptExhausted);
    EXPECT_EQ(machine.RowText(1, 1, 2), "1 ");
  }
}

}  // namespace
