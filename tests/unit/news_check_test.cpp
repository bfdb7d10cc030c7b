// CHECK's scan of the news file, fed in pieces as it is read, and its report with a limit per
// kind.
#include "app/check/news_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/check/finding_report.h"

using app::CheckFinding;
using app::FindingKind;

namespace {

constexpr std::uint64_t kListAll = std::numeric_limits<std::uint64_t>::max();

struct Report {
  std::vector<CheckFinding> listed;
  std::uint64_t count = 0;
};

// The news bytes fed in pieces of `pieceSize` bytes (0: in one piece).
Report Check(const std::string& bytes, std::size_t pieceSize = 0,
             std::uint64_t listedPerKind = kListAll) {
  Report result;
  app::FindingReport report(
      [&result](const CheckFinding& finding) { result.listed.push_back(finding); }, listedPerKind);
  app::NewsCheck check("Tidewell.txt", report);
  const std::size_t step = pieceSize == 0 ? bytes.size() + 1 : pieceSize;
  for (std::size_t at = 0; at < bytes.size(); at += step)
    check.Feed(std::string_view(bytes).substr(at, step));
  check.Finish();
  report.Finish();
  result.count = report.Count();
  return result;
}

// "LINE:COLUMN kind" of each finding, in order: small to compare and to read when it fails.
std::vector<std::string> Places(const std::vector<CheckFinding>& findings) {
  std::vector<std::string> places;
  for (const CheckFinding& finding : findings) {
    places.push_back(std::to_string(finding.line) + ':' + std::to_string(finding.column) + ' ' +
                     std::string(app::FindingKindName(finding.kind)));
  }
  return places;
}

std::string TextLines(int count) {
  std::string lines;
  for (int line = 0; line < count; ++line) lines += "text\r\n";
  return lines;
}

TEST(NewsCheck, TheFindingsAreTheSameInPiecesOfAnySize) {
  const struct {
    const char* what;
    std::string news;
  } cases[] = {
      {"CR LF, CR and LF ends", "Subject\r\nCR\rLF\nLF CR\n\rx\r\n" + TextLines(5)},
      {"escape sequences and control bytes",
       "S\x1b[1;31mred\x1b[0m\a\tz\r\nESC at the end\x1b\r\n\x1b[12\r\n" + TextLines(7)},
      {"UTF-8 characters", "Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\r\n" + TextLines(9)},
      {"a long subject and text line",
       std::string(60, 's') + "\tx\r\n" + std::string(90, 't') + "\x1b[2J\r\n" + TextLines(8)},
      {"byte 26 inside a line", "Subject\r\nabc\x1a more bytes"},
      {"byte 26 after a CR", "Subject\r\x1a\n"},
  };
  for (const auto& c : cases) {
    const std::vector<CheckFinding> whole = Check(c.news).listed;
    ASSERT_FALSE(whole.empty()) << c.what;
    for (const std::size_t pieceSize : {1, 2, 3, 7}) {
      EXPECT_EQ(Places(Check(c.news, pieceSize).listed), Places(whole))
          << c.what << ", pieces of " << pieceSize;
      EXPECT_EQ(Check(c.news, pieceSize).listed, whole) << c.what << ", pieces of " << pieceSize;
    }
  }
}

// A line past the held size: its findings as they are found, in whatever pieces, its length last.
TEST(NewsCheck, ALineLongerThanIsHeldIsReportedAsFoundAndItsLengthAtItsEnd) {
  std::string line(70'000, 'x');
  line[9] = '\t';
  line.replace(99, 2, "\xC3\xA9");
  line[67'999] = '\a';
  const std::string news = "Subject\r\n" + line + "\r\n" + TextLines(8);
  for (const std::size_t pieceSize : {0, 4096, 65'537}) {
    const Report report = Check(news, pieceSize);
    EXPECT_EQ(Places(report.listed),
              (std::vector<std::string>{"2:10 tab", "2:100 UTF-8 text", "2:68000 control byte",
                                        "2:81 long text line"}))
        << "pieces of " << pieceSize;
    ASSERT_EQ(report.listed.size(), 4u);
    EXPECT_EQ(report.listed[3].message.substr(0, 50),
              "text line of 70000 characters: columns 81 to 70000");
  }
}

// Whether a long line is UTF-8 is decided by its first 64 KiB alone: a character cut at their
// end leaves it open, and what comes after them changes nothing.
TEST(NewsCheck, ALongLineIsTakenForUtf8ByItsStart) {
  constexpr std::size_t kHeld = 64 * 1024;
  const std::string e = "\xC3\xA9";
  const struct {
    const char* what;
    std::string line;
    std::vector<std::string> places;
  } cases[] = {
      {"plain start, UTF-8 after it", std::string(kHeld, 'a') + e + "b", {"2:81 long text line"}},
      {"UTF-8 start, a stray byte after it",
       e + std::string(kHeld, 'a') + "\xC3" + "b" + e,
       {"2:1 UTF-8 text", "2:65541 UTF-8 text", "2:81 long text line"}},
      {"a whole character at the end of the start",
       std::string(kHeld - 2, 'a') + e + "b",
       {"2:65535 UTF-8 text", "2:81 long text line"}},
      {"a character cut at the end of the start",
       e + std::string(kHeld - 3, 'a') + e + "b",
       {"2:1 UTF-8 text", "2:65536 UTF-8 text", "2:81 long text line"}},
  };
  for (const auto& c : cases) {
    const std::string news = "Subject\r\n" + c.line + "\r\n" + TextLines(8);
    EXPECT_EQ(Places(Check(news, 1000).listed), c.places) << c.what;
  }
}

// Plain text is skipped sixteen bytes at a time: a byte worth a finding is found wherever it
// stands after such a run, as at the start of a line.
TEST(NewsCheck, ABytePastARunOfPlainTextIsFound) {
  const std::string plain(37, 'a');
  const struct {
    const char* what;
    std::string byte;
    std::string kind;
  } cases[] = {
      {"UTF-8", "\xC3\xA9", "UTF-8 text"},
      {"a tab", "\t", "tab"},
      {"a control byte", "\x01", "control byte"},
  };
  for (const auto& c : cases) {
    const std::string news = "Subject\r\n" + plain + c.byte + plain + "\r\n" + TextLines(8);
    EXPECT_EQ(Places(Check(news).listed), std::vector<std::string>{"2:38 " + c.kind}) << c.what;
  }
}

TEST(FindingReport, ListsTheFirstOfEachKindAndCountsTheRestAtTheFirstUnlisted) {
  // Line 2: five tabs with a control byte among them; line 3: three UTF-8 characters.
  const std::string news = "Subject\r\n\t\t\a\t\t\t\r\n\xC3\xA9\xC3\xA9\xC3\xA9\r\n" + TextLines(7);
  const Report report = Check(news, 0, 2);
  EXPECT_EQ(Places(report.listed),
            (std::vector<std::string>{"2:1 tab", "2:2 tab", "2:3 control byte", "3:1 UTF-8 text",
                                      "3:3 UTF-8 text", "2:4 tab", "3:5 UTF-8 text"}));
  ASSERT_EQ(report.listed.size(), 7u);
  EXPECT_EQ(report.listed[5].message, "3 more tab findings not listed");
  EXPECT_EQ(report.listed[6].message, "1 more UTF-8 text finding not listed");
  EXPECT_EQ(report.count, 9u);
}

}  // namespace
