// CREATE as a sysop runs it: the screen files compared byte for byte with the page layouts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "create_run.h"
#include "news_pages.h"

namespace {

using board::BoardFolder;
using board::TenLines;
using expected::Block;

constexpr std::string_view kLightGreen = "\x1B[1;32m";    // TextColor "10"
constexpr std::string_view kLightMagenta = "\x1B[1;35m";  // SubjectColor "13"

std::string AnsiPages(const std::vector<Block>& blocks, std::string_view text = kLightGreen,
                      std::string_view subject = kLightMagenta) {
  std::string pages;
  for (const Block& block : blocks) pages += expected::AnsiPage(block, text, subject);
  return pages;
}

std::string AsciiPages(const std::vector<Block>& blocks) {
  std::string pages;
  for (const Block& block : blocks) pages += expected::AsciiPage(block);
  return pages;
}

Block TenLinesBlock(const std::string& prefix) {
  Block block{prefix + "1", {}};
  for (int line = 0; line < 9; ++line) block.text[line] = prefix + std::to_string(line + 2);
  return block;
}

std::string Bytes(int from, int to) {
  std::string bytes;
  for (int byte = from; byte <= to; ++byte) bytes += static_cast<char>(byte);
  return bytes;
}

struct NewsCase {
  std::string name;
  std::string news;
  std::vector<Block> pages;
};

std::vector<NewsCase> NewsCases() {
  const Block empty;
  const Block ten = TenLinesBlock("Line ");
  Block cutMidLine{"Subject", {"ab"}};

  std::string twentyFive;
  for (int line = 1; line <= 25; ++line) twentyFive += "L" + std::to_string(line) + "\r\n";
  std::vector<Block> threePages(3);
  for (int page = 0; page < 3; ++page) {
    for (int line = 0; line < 10; ++line) {
      const int number = page * 10 + line + 1;
      if (number > 25) break;
      (line == 0 ? threePages[page].subject : threePages[page].text[line - 1]) =
          "L" + std::to_string(number);
    }
  }

  const std::string longSubject = std::string(200, 'S') + std::string(100, 's');
  const std::string longText = std::string(80, 'T') + std::string(20, 't');
  Block cut{longSubject.substr(0, 255), {longText.substr(0, 80), "next"}};

  // Every byte but the line ends and byte 26, as the text keeps it.
  const std::string controls = Bytes(0, 9) + Bytes(11, 12) + Bytes(14, 25) + Bytes(27, 31) + "\x7F";
  Block raw{"\x1B[5mBlink\x07", {controls, Bytes(0x80, 0xCF), Bytes(0xD0, 0xFF)}};

  const std::string huge(3 << 20, 'x');

  return {
      {"EmptyFileGivesOnePage", "", {empty}},
      {"TenLinesGiveOnePage", TenLines("Line "), {ten}},
      {"OneMoreLineBreakGivesAnEmptySecondPage", TenLines("Line ") + "\r\n", {ten, empty}},
      {"EndMarkAfterTheTenthLineGivesOnePage", TenLines("Line ") + "\x1A" + "ignored", {ten}},
      {"EndMarkMidLineEndsTheFile",
       "Subject\r\nab\x1A"
       "cd\r\nmore\r\n",
       {cutMidLine}},
      {"TwentyFiveLinesGiveThreePages", twentyFive, threePages},
      {"LongLinesKeepTheirStartAndSkipTheRest",
       longSubject + "\r\n" + longText + "\r\nnext\r\n",
       {cut}},
      {"ControlAndHighBytesPassUnchanged",
       raw.subject + "\r\n" + controls + "\r\n" + Bytes(0x80, 0xCF) + "\r\n" + Bytes(0xD0, 0xFF),
       {raw}},
      {"LoneCrAndLoneLfEndLines",
       "Subject\rone\ntwo\r\nthree",
       {{"Subject", {"one", "two", "three"}}}},
      {"SingleHugeLine", huge, {{std::string(255, 'x'), {}}}},
      {"HugeLineThenMore", huge + "\r\nsecond", {{std::string(255, 'x'), {"second"}}}},
  };
}

class NewsFile : public testing::TestWithParam<NewsCase> {};

TEST_P(NewsFile, GivesTheExpectedPages) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", GetParam().news);
  const ProgramExit run = scratch.Run({"CREATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(scratch.Read("news.ans"), AnsiPages(GetParam().pages));
  EXPECT_EQ(scratch.Read("news.asc"), AsciiPages(GetParam().pages));
}

INSTANTIATE_TEST_SUITE_P(Create, NewsFile, testing::ValuesIn(NewsCases()), CaseName<NewsCase>);

struct ColorCase {
  std::string text;
  std::string sequence;
};

class ColorText : public testing::TestWithParam<ColorCase> {};

// The colour text as a test name: blanks spelt out, the empty text named.
std::string ColorName(const std::string& text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (const char c : text) name += c == ' ' ? std::string("Blank") : std::string(1, c);
  return name;
}

// Both colour lines hold the text; the page carries its sequence before the subject and every
// text line, or nothing for a text that is not exactly 1 to 15.
TEST_P(ColorText, PutsItsSequenceBeforeSubjectAndText) {
  BoardFolder scratch;
  scratch.Configure(GetParam().text, GetParam().text, "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", TenLines("Line "));
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.ans"),
            AnsiPages({TenLinesBlock("Line ")}, GetParam().sequence, GetParam().sequence));
}

INSTANTIATE_TEST_SUITE_P(
    Create, ColorText,
    testing::Values(
        ColorCase{"1", "\x1B[0;34m"}, ColorCase{"2", "\x1B[0;32m"}, ColorCase{"3", "\x1B[0;36m"},
        ColorCase{"4", "\x1B[0;31m"}, ColorCase{"5", "\x1B[0;35m"}, ColorCase{"6", "\x1B[0;33m"},
        ColorCase{"7", "\x1B[0;37m"}, ColorCase{"8", "\x1B[1;30m"}, ColorCase{"9", "\x1B[1;34m"},
        ColorCase{"10", "\x1B[1;32m"}, ColorCase{"11", "\x1B[1;36m"}, ColorCase{"12", "\x1B[1;31m"},
        ColorCase{"13", "\x1B[1;35m"}, ColorCase{"14", "\x1B[1;33m"}, ColorCase{"15", "\x1B[1;37m"},
        ColorCase{"07", ""}, ColorCase{" 7", ""}, ColorCase{"7 ", ""}, ColorCase{"0", ""},
        ColorCase{"abc", ""}, ColorCase{"16", ""}, ColorCase{"", ""}),
    [](const testing::TestParamInfo<ColorCase>& color) { return ColorName(color.param.text); });

// The console's plain text: CP437 0xE1 and 0xFE as UTF-8.
const std::string kSquare = "\xE2\x96\xA0";
const std::string kTitle = " TideWell Version 1.00\xC3\x9F BulletinBoard-News Compiler \n " +
                           std::string(app::kCreditLine) + "\n\n";

std::string ConsoleBefore(const std::vector<std::string>& settings) {
  std::string text = kTitle;
  for (const std::string& row : settings) text += " " + kSquare + " " + row + "\n";
  return text + " " + kSquare + " Creating... \n";
}
const std::string kConsoleAfter = " " + kSquare + " Ready !      \n\n\n\n";

struct OptionCase {
  std::string name;
  std::vector<std::string> arguments;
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
  scratch.Write("news.ans", "old ansi");
  scratch.Write("news.asc", "old ascii");
  struct stat before {};
  ASSERT_EQ(stat((scratch / "news.ans").c_str(), &before), 0);

  const ProgramExit run = scratch.Run(GetParam().arguments);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, ConsoleBefore(GetParam().settings) + kConsoleAfter);
  const Block block = TenLinesBlock("Line ");
  EXPECT_EQ(scratch.Read("news.ans"), GetParam().ansi ? AnsiPages({block}) : "old ansi");
  EXPECT_EQ(scratch.Read("news.asc"), GetParam().ascii ? AsciiPages({block}) : "old ascii");
  if (!GetParam().ansi) {
    struct stat after {};
    ASSERT_EQ(stat((scratch / "news.ans").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                       "news.asc", "news.log"}));
}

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
  const Block block = TenLinesBlock("Line ");
  EXPECT_EQ(run.out, ConsoleBefore({"Textcolor      : 10", "Subjectcolor   : 13",
                                    "ANSI-File      : ", "ASCII-File     : news.asc"}) +
                         AnsiPages({block}) + kConsoleAfter);
  EXPECT_EQ(scratch.Read("news.asc"), AsciiPages({block}));
}

// Both screens on the standard output stream: each ANSI page is followed by the ASCII page of
// the same block, as they are written.
TEST(Create, BothScreensOnStandardOutputFollowEachOtherPageByPage) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "", "");
  scratch.Write("Tidewell.txt", TenLines("A") + TenLines("B"));
  const ProgramExit run = scratch.Run({"CREATE"});
  ASSERT_EQ(run.code, 0) << run.err;
  const Block first = TenLinesBlock("A");
  const Block second = TenLinesBlock("B");
  EXPECT_EQ(run.out, ConsoleBefore({"Textcolor      : 10", "Subjectcolor   : 13",
                                    "ANSI-File      : ", "ASCII-File     : "}) +
                         AnsiPages({first}) + AsciiPages({first}) + AnsiPages({second}) +
                         AsciiPages({second}) + kConsoleAfter);
}

TEST(Create, FindsTheNewsFileWhateverItsCase) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("TIDEWELL.TXT", TenLines("Line "));
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.asc"), AsciiPages({TenLinesBlock("Line ")}));
}

TEST(Create, LogsTheSettingsAndTheEnd) {
  BoardFolder scratch;
  scratch.Configure("10", "13", "news.ans", "news.asc");
  scratch.Write("Tidewell.txt", "");
  ASSERT_EQ(scratch.Run({"CREATE", "-NOASC"}).code, 0);
  std::vector<std::string> texts;
  const std::string log = scratch.Read("news.log");
  for (std::string line : board::SplitLines(log)) {
    ASSERT_GE(line.size(), 23u);
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_EQ(line.substr(0, 2), "> ");
    EXPECT_EQ(line.substr(17, 6), " RA01 ");
    texts.push_back(line.substr(23));
  }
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
  scratch.Write("news.asc", std::string(100000, 'o'));
  ASSERT_EQ(chmod((scratch / "news.asc").c_str(), 0640), 0);
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  EXPECT_EQ(scratch.Read("news.asc"), AsciiPages({Block{}}));
  struct stat info {};
  ASSERT_EQ(stat((scratch / "news.asc").c_str(), &info), 0);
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
  EXPECT_EQ(run.out, ConsoleBefore({"Textcolor      : 10", "Subjectcolor   : 13",
                                    "ANSI-File      : news.ans", "ASCII-File     : new.asc"}));
  EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "news.ans", "news.log"}));
}

// A screen that cannot be written ends with its DOS error number; the old screen files stay
// whole and no temporary file is left behind.
struct FailureCase {
  std::string name;
  std::string ansiName;
  std::string asciiName;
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
  EXPECT_EQ(scratch.Read("news.ans"), "old ansi");
  EXPECT_EQ(scratch.Read("news.asc"), "old ascii");
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Tidewell.cfg", "Tidewell.txt", "news.ans",
                                                       "news.asc", "news.log"}));
}

INSTANTIATE_TEST_SUITE_P(
    Create, ScreenFailure,
    testing::Values(FailureCase{"AnsiInMissingFolder", "missing/news.ans", "news.asc", 3},
                    FailureCase{"AsciiInMissingFolder", "news.ans", "missing/news.asc", 3},
                    FailureCase{"AnsiOnFullDisk", "/dev/full", "news.asc", 101},
                    FailureCase{"AsciiOnFullDisk", "news.ans", "/dev/full", 101}),
    CaseName<FailureCase>);

}  // namespace
