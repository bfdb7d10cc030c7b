// CREATE as a sysop runs it: the screen files compared byte for byte with golden files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/model/texts.h"
#include "board_folder.h"
#include "case_name.h"
#include "golden_file.h"

namespace {

using testkit::BoardFolder;
using testkit::CaseName;
using testkit::ProgramExit;
using testkit::TenLines;

// Names the golden page for the news TenLines("Line "). The tests that vary the options, the
// output or the news file's case share it, so changing that news text or this golden file affects
// all of them.
constexpr std::string_view kTenLines = "news/TenLinesGiveOnePage";

// A golden screen file: a name under tests/golden/news and the screen's extension.
std::string Screen(std::string_view name, std::string_view extension) {
  // The name carries its own "news/" folder and no dot: "news/colors/7" with "ans" reads
  // "news/colors/7.ans".
  return testkit::GoldenBytes(std::string(name) + "." + std::string(extension));
}

// Both ends are included. The counter is an int because an unsigned char could never pass 0xFF, so
// Bytes(0xD0, 0xFF) would not end. A zero byte is appended like any other, so the text must stay a
// std::string.
std::string Bytes(int from, int to) {
  std::string bytes;
  for (int byte = from; byte <= to; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

// News and the screens it gives, in the golden files named after the case (TextColor "10",
// SubjectColor "13").
struct NewsCase {
  // Serves twice, as the test's name and as the golden files' name, so renaming a case means
  // renaming its .ans and .asc files too.
  std::string name;
  std::string news;
};

std::vector<NewsCase> NewsCases() {
  // Twenty-five lines fill two pages of ten and leave five for the third, which covers a last page
  // that is only partly filled.
  std::string twentyFive;
  for (int line = 1; line <= 25; ++line) twentyFive += "L" + std::to_string(line) + "\r\n";

  // The letter changes from capital to small inside each long line, so the screen shows how much
  // of the line was kept and whether any of the rest slipped into the next line.
  const std::string longSubject = std::string(200, 'S') + std::string(100, 's');
  const std::string longText = std::string(80, 'T') + std::string(20, 't');

  // Every byte but the line ends and byte 26, as the text keeps it.
  const std::string controls = Bytes(0, 9) + Bytes(11, 12) + Bytes(14, 25) + Bytes(27, 31) + "\x7F";

  // 3 << 20 is 3,145,728 bytes without a line break. It is used once as the whole file and once
  // with a second line after it, to see that reading goes on correctly behind such a line.
  const std::string huge(3 << 20, 'x');

  // Ten lines ended by CR LF give one page, while one more CR LF is an eleventh, empty line and
  // opens a second. The literal "ab\x1A" is closed before "cd" because c and d are hex digits and
  // would be read as part of the escape. The bytes from 0x80 up are split into lines of 80 and 48
  // bytes.
  return {
      {"EmptyFileGivesOnePage", ""},
      {"TenLinesGiveOnePage", TenLines("Line ")},
      {"OneMoreLineBreakGivesAnEmptySecondPage", TenLines("Line ") + "\r\n"},
      {"EndMarkAfterTheTenthLineGivesOnePage", TenLines("Line ") + "\x1A" + "ignored"},
      {"EndMarkMidLineEndsTheFile",
       "Subject\r\nab\x1A"
       "cd\r\nmore\r\n"},
      {"TwentyFiveLinesGiveThreePages", twentyFive},
      {"LongLinesKeepTheirStartAndSkipTheRest", longSubject + "\r\n" + longText + "\r\nnext\r\n"},
      {"ControlAndHighBytesPassUnchanged",
       "\x1B[5mBlink\x07\r\n" + controls + "\r\n" + Bytes(0x80, 0xCF) + "\r\n" + Bytes(0xD0, 0xFF)},
      {"LoneCrAndLoneLfEndLines", "Subject\rone\ntwo\r\nthree"},
      {"SingleHugeLine", huge},
      {"HugeLineThenMore", huge + "\r\nsecond"},
  };
}

class NewsFile : public testing::TestWithParam<NewsCase> {};

// One run must write both screens from the same news. The exit code is asserted first, so a failed
// run reports its standard error instead of a confusing difference in the files.
TEST_P(NewsFile, GivesTheExpectedPages) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", GetParam().news);
  const ProgramExit run = scratch.Run({"CREATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(scratch.Read("news.ans"), Screen("news/" + GetParam().name, "ans"));
  EXPECT_EQ(scratch.Read("news.asc"), Screen("news/" + GetParam().name, "asc"));
}

// GoogleTest needs unique test names of letters, digits and underscores, which limits what a case
// may be called.
INSTANTIATE_TEST_SUITE_P(Create, NewsFile, testing::ValuesIn(NewsCases()), CaseName<NewsCase>);

// A colour text and the golden screen it gives: the colour's number, or "Plain" for a page
// without colour sequences.
struct ColorCase {
  std::string text;
  std::string screen;
};

class ColorText : public testing::TestWithParam<ColorCase> {};

// The colour text as a test name: blanks spelt out, the empty text named.
std::string ColorName(const std::string& text) {
  // GoogleTest does not accept an empty test name, so the empty colour text needs a word of its
  // own.
  if (text.empty()) return "Empty";
  std::string name;
  // " 7" becomes "Blank7" and "7 " becomes "7Blank", so the two stay apart from each other and
  // from "7". Both branches build a std::string because the conditional needs one common type.
  for (const char c : text) name += c == ' ' ? std::string("Blank") : std::string(1, c);
  return name;
}

// Both colour lines hold the text; the page carries its sequence before the subject and every
// text line, or nothing for a text that is not exactly 1 to 15.
TEST_P(ColorText, PutsItsSequenceBeforeSubjectAndText) {
  BoardFolder scratch;
  scratch.Configure(GetParam().text, GetParam().text, "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", TenLines("Line "));
  // The run must end with 0 for texts such as "abc" or "16" as well: a colour that is not accepted
  // leaves the page plain and is no error.
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.ans"), Screen("news/colors/" + GetParam().screen, "ans"));
}

// "07", " 7" and "7 " would all read as 7 in a lenient number conversion, yet they expect the
// plain page. "0" and "16" lie just outside the range on either side.
INSTANTIATE_TEST_SUITE_P(
    Create, ColorText,
    testing::Values(ColorCase{"1", "1"}, ColorCase{"2", "2"}, ColorCase{"3", "3"},
                    ColorCase{"4", "4"}, ColorCase{"5", "5"}, ColorCase{"6", "6"},
                    ColorCase{"7", "7"}, ColorCase{"8", "8"}, ColorCase{"9", "9"},
                    ColorCase{"10", "10"}, ColorCase{"11", "11"}, ColorCase{"12", "12"},
                    ColorCase{"13", "13"}, ColorCase{"14", "14"}, ColorCase{"15", "15"},
                    ColorCase{"07", "Plain"}, ColorCase{" 7", "Plain"}, ColorCase{"7 ", "Plain"},
                    ColorCase{"0", "Plain"}, ColorCase{"abc", "Plain"}, ColorCase{"16", "Plain"},
                    ColorCase{"", "Plain"}),
    [](const testing::TestParamInfo<ColorCase>& color) { return ColorName(color.param.text); });

// The console's plain text: CP437 0xE1 and 0xFE as UTF-8.
const std::string kSquare = "\xE2\x96\xA0";
// The two bytes after "1.00" are the UTF-8 form of CP437 0xE1; the log test below expects the
// single byte instead. The credit line comes from the program's own constant, so a change there is
// followed here.
const std::string kTitle = " TideWell Version 1.00\xC3\x9F BulletinBoard-News Compiler \n " +
                           std::string(app::kCreditLine) + "\n\n";

// Builds the console text up to the moment the screens are written. A row "Textcolor      : 10"
// gets a blank, the square and a blank in front and a line feed behind.
std::string ConsoleBefore(const std::vector<std::string>& settings) {
  std::string text = kTitle;
  for (const std::string& row : settings) text += " " + kSquare + " " + row + "\n";
  return text + " " + kSquare + " Creating... \n";
}
// Kept apart from ConsoleBefore so that a test can put screen bytes between the two, or leave this
// half out for a run that fails. It reads kSquare during initialization and so must stay below it.
const std::string kConsoleAfter = " " + kSquare + " Ready !      \n\n\n\n";

struct OptionCase {
  std::string name;
  std::vector<std::string> arguments;
  // This flag and the next tell whether the ANSI and the ASCII screen are expected to be new;
  // false means the old bytes must still be there.
  bool ansi;
  bool ascii;
  std::vector<std::string> settings;  // console rows 4 to 7
};

class Option : public testing::TestWithParam<OptionCase> {};

// A suppressed screen's old file is neither replaced nor changed; the other one is written.
TEST_P(Option, WritesOnlyTheScreensAsked) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", TenLines("Line "));
  // Both screens start with old content, so a skipped screen can be told from one that was
  // written.
  scratch.Write("news.ans", "old ansi");
  scratch.Write("news.asc", "old ascii");
  struct stat before {};
  // The inode is noted before the run because equal bytes alone would not show whether the file
  // had been replaced by a copy of itself.
  ASSERT_EQ(stat((scratch / "news.ans").c_str(), &before), 0);

  const ProgramExit run = scratch.Run(GetParam().arguments);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, ConsoleBefore(GetParam().settings) + kConsoleAfter);
  EXPECT_EQ(scratch.Read("news.ans"), GetParam().ansi ? Screen(kTenLines, "ans") : "old ansi");
  EXPECT_EQ(scratch.Read("news.asc"), GetParam().ascii ? Screen(kTenLines, "asc") : "old ascii");
  if (!GetParam().ansi) {
    struct stat after {};
    ASSERT_EQ(stat((scratch / "news.ans").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  // The whole folder is compared, in order, so a leftover temporary file fails the test as surely
  // as a missing log.
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                       "news.asc", "news.log"}));
}

// There are four rows in each case: a suppressed screen loses its file row, and the notice comes
// last, with a trailing blank that belongs to the expected text. In the last case "-NOANS" stands
// one word too late and is ignored without an error.
INSTANTIATE_TEST_SUITE_P(
    Create, Option,
    testing::Values(OptionCase{"NoOption",
                               {"CREATE"},
                               true,
                               true,
                               {"Textcolor      : 10", "Subjectcolor   : 13",
                                "ANSI-File      : news.ans", "ASCII-File     : news.asc"}},
                    OptionCase{"NoAns",
                               {"CREATE", "-NOANS"},
                               false,
                               true,
                               {"Textcolor      : 10", "Subjectcolor   : 13",
                                "ASCII-File     : news.asc", "NO Ansi Output ! (-NOANS) "}},
                    OptionCase{"NoAsc",
                               {"CREATE", "-NOASC"},
                               true,
                               false,
                               {"Textcolor      : 10", "Subjectcolor   : 13",
                                "ANSI-File      : news.ans", "NO Ascii Output ! (-NOASC) "}},
                    OptionCase{"LowerCase",
                               {"create", "-noans"},
                               false,
                               true,
                               {"Textcolor      : 10", "Subjectcolor   : 13",
                                "ASCII-File     : news.asc", "NO Ansi Output ! (-NOANS) "}},
                    OptionCase{"OnlyTheSecondWordCounts",
                               {"CREATE", "X", "-NOANS"},
                               true,
                               true,
                               {"Textcolor      : 10", "Subjectcolor   : 13",
                                "ANSI-File      : news.ans", "ASCII-File     : news.asc"}}),
    CaseName<OptionCase>);

TEST(Create, EmptyAnsiNameSendsTheAnsiBytesToStandardOutput) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "", "news.asc");
  scratch.Write("Tidewell.txt", TenLines("Line "));
  const ProgramExit run = scratch.Run({"CREATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The ANSI bytes stand between "Creating..." and "Ready !" exactly as in the golden file, with
  // no conversion to UTF-8. The row for the empty name still ends with the blank after its colon.
  EXPECT_EQ(run.out, ConsoleBefore({"Textcolor      : 10", "Subjectcolor   : 13",
                                    "ANSI-File      : ", "ASCII-File     : news.asc"}) +
                         Screen(kTenLines, "ans") + kConsoleAfter);
  EXPECT_EQ(scratch.Read("news.asc"), Screen(kTenLines, "asc"));
}

// Both screens on the standard output stream: each ANSI page is followed by the ASCII page of
// the same block, as they are written.
TEST(Create, BothScreensOnStandardOutputFollowEachOtherPageByPage) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "", "");
  // Two blocks are the least that can show the order: with a single block, page by page and screen
  // by screen would look the same.
  scratch.Write("Tidewell.txt", TenLines("A") + TenLines("B"));
  const ProgramExit run = scratch.Run({"CREATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, ConsoleBefore({"Textcolor      : 10", "Subjectcolor   : 13",
                                    "ANSI-File      : ", "ASCII-File     : "}) +
                         Screen("news/TenLinesA", "ans") + Screen("news/TenLinesA", "asc") +
                         Screen("news/TenLinesB", "ans") + Screen("news/TenLinesB", "asc") +
                         kConsoleAfter);
}

TEST(Create, FindsTheNewsFileWhateverItsCase) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  // The other tests write "Tidewell.txt"; here only the capital spelling exists, so on a
  // case-sensitive file system an exact lookup would not find it.
  scratch.Write("TIDEWELL.TXT", TenLines("Line "));
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.asc"), Screen(kTenLines, "asc"));
}

TEST(Create, LogsTheSettingsAndTheEnd) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", "");
  ASSERT_EQ(scratch.Run({"CREATE", "-NOASC"}).code, 0);
  std::vector<std::string> texts;
  const std::string log = scratch.Read("news.log");
  // Each line is taken as a copy because its end is cut off below. SplitLines removes only the
  // line feed, so the CR still has to be there and is checked before it is dropped.
  for (std::string line : testkit::SplitLines(log)) {
    ASSERT_GE(line.size(), 23u);
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_EQ(line.substr(0, 2), "> ");
    // Columns 0 and 1 hold "> ", the fifteen from 2 to 16 are left unchecked, 17 to 22 hold this
    // mark, and the message starts at 23.
    EXPECT_EQ(line.substr(17, 6), " RA01 ");
    texts.push_back(line.substr(23));
  }
  // The log keeps the CP437 bytes 0xE1 and 0xFE that the console shows as UTF-8. Its notice for
  // the suppressed screen has no trailing blank, unlike the console row, while the last message
  // does end with one.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"TideWell Version 1.00\xE1 Firing Up",
                                      "Compiling NewsScreen(s)", "\xFE Textcolor      : 10",
                                      "\xFE Subjectcolor   : 13", "\xFE ANSI-File      : news.ans",
                                      "\xFE NO Ascii Output ! (-NOASC)", "Finished Compiling "}));
}

// An existing screen is replaced whole, keeps its permissions, and no temporary file remains.
TEST(Create, ReplacesAnOldScreenWhole) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", "");
  // The old file is much longer than the new page, so writing over it without cutting it off would
  // leave a tail of 'o'.
  scratch.Write("news.asc", std::string(100000, 'o'));
  // 0640 is set by chmod, which the umask does not affect, and differs from the usual 0644 or 0600
  // of a new file, so finding it afterwards shows that the mode was carried over.
  ASSERT_EQ(chmod((scratch / "news.asc").c_str(), 0640), 0);
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.asc"), Screen("news/EmptyFileGivesOnePage", "asc"));
  struct stat info {};
  ASSERT_EQ(stat((scratch / "news.asc").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                       "news.asc", "news.log"}));
}

// Both screens given one name: one would replace the other, so the configuration is refused
// before a screen is written.
TEST(Create, BothScreensUnderOneNameAreRefused) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.scr", "news.scr");
  scratch.Write("Tidewell.txt", TenLines("A") + TenLines("B"));
  const ProgramExit run = scratch.Run({"CREATE"});
  EXPECT_EQ(run.code, 5);
  EXPECT_EQ(run.err, "Runtime error 5: access denied (news.scr is the ANSI screen)\n");
  // The log is the only new file: the refusal is already logged territory, but no news.scr and no
  // temporary file has appeared.
  EXPECT_EQ(scratch.Names(),
            (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.log"}));
}

TEST(CreateFails, MissingNewsFileEndsWithCodeTwoBeforeAnyScreenIsTouched) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "new.asc");
  scratch.Write("news.ans", "old ansi");
  const ProgramExit run = scratch.Run({"CREATE"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("Runtime error 2"), std::string::npos) << run.err;
  // The output stops after "Creating...", so the settings are shown before the missing news file
  // ends the run, and the "Ready !" part never follows.
  EXPECT_EQ(run.out, ConsoleBefore({"Textcolor      : 10", "Subjectcolor   : 13",
                                    "ANSI-File      : news.ans", "ASCII-File     : new.asc"}));
  EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
  // No new.asc is in the list, so the failed run did not even create an empty screen.
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "news.ans", "news.log"}));
}

// A screen that cannot be written ends with its DOS error number; the old screen files stay
// whole and no temporary file is left behind.
struct FailureCase {
  std::string name;
  std::string ansiName;
  std::string asciiName;
  // Checked twice, as the process's exit code and as the number in the "Runtime error" message.
  int exitCode;
};

class ScreenFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ScreenFailure, EndsWithItsErrorNumberAndKeepsTheOldFiles) {
  BoardFolder scratch;
  scratch.Configure("10", "13", GetParam().ansiName, GetParam().asciiName);
  scratch.Write("Tidewell.txt", TenLines("Line "));
  scratch.Write("news.ans", "old ansi");
  scratch.Write("news.asc", "old ascii");
  const ProgramExit run = scratch.Run({"CREATE"});
  EXPECT_EQ(run.code, GetParam().exitCode);
  EXPECT_NE(run.err.find("Runtime error " + std::to_string(GetParam().exitCode)), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("Ready"), std::string::npos);
  // When only the ASCII screen fails, the ANSI screen could have been written, yet it must keep
  // its old bytes too: one failure holds back both.
  EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
  EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                       "news.asc", "news.log"}));
}

// A missing folder gives 3. /dev/full can be opened, but each write to it fails as on a full disk,
// which gives 101. Each failure is tried on either screen, so both orders are covered.
INSTANTIATE_TEST_SUITE_P(
    Create, ScreenFailure,
    testing::Values(FailureCase{"AnsiInMissingFolder", "missing/news.ans", "news.asc", 3},
                    FailureCase{"AsciiInMissingFolder", "news.ans", "missing/news.asc", 3},
                    FailureCase{"AnsiOnFullDisk", "/dev/full", "news.asc", 101},
                    FailureCase{"AsciiOnFullDisk", "news.ans", "/dev/full", 101}),
    CaseName<FailureCase>);

}  // namespace
