// A word the program does not know changes nothing of the run (event scripts rely on what it does
// and on its exit code), but it is named on standard error, so that cron mails it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_folder.h"
#include "case_name.h"

namespace {

using testkit::BoardFolder;
using testkit::ProgramExit;

struct WordCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string err;  // standard error, whole
  int code = 0;
  std::vector<std::string> screens = {};  // the screen files in the board afterwards
};

class UnknownWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(UnknownWords, NamedOnStandardErrorAndTheRunIsAsBefore) {
  const WordCase& c = GetParam();
  BoardFolder board;
  board.WriteExample();
  const ProgramExit run = board.Run(c.arguments);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.code, c.code);
  std::vector<std::string> screens;
  for (const std::string& name : board.Names()) {
    if (name.starts_with("NEWS.")) screens.push_back(name);
  }
  EXPECT_EQ(screens, c.screens);
}

const std::vector<std::string> kBoth{"NEWS.ANS", "NEWS.ASC"};
const std::string kSeeHelp = "; see tidewell --help\n";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, UnknownWords,
    ::testing::Values(
        WordCase{
            "MisspelledCommand", {"CRAETE"}, "tidewell: unknown command \"CRAETE\"" + kSeeHelp},
        WordCase{"MisspelledVersion",
                 {"--versoin"},
                 "tidewell: unknown command \"--versoin\"" + kSeeHelp},
        WordCase{"ShortVersion", {"-v"}, "tidewell: unknown command \"-v\"" + kSeeHelp},
        WordCase{
            "HelpWordInAnotherCase", {"Help"}, "tidewell: unknown command \"Help\"" + kSeeHelp},
        WordCase{"UnknownCreateOption",
                 {"CREATE", "-FOO"},
                 "tidewell: CREATE ignores \"-FOO\"" + kSeeHelp,
                 0,
                 kBoth},
        WordCase{"HelpAfterCreate",
                 {"CREATE", "--help"},
                 "tidewell: CREATE ignores \"--help\"" + kSeeHelp,
                 0,
                 kBoth},
        // Only the second word is CREATE's option: a second option is ignored, and said so.
        WordCase{"SecondCreateOption",
                 {"create", "-noans", "-NOASC"},
                 "tidewell: CREATE ignores \"-NOASC\"" + kSeeHelp,
                 0,
                 {"NEWS.ASC"}},
        WordCase{"WordAfterCheck", {"CHECK", "-v"}, "tidewell: CHECK ignores \"-v\"" + kSeeHelp, 0},
        WordCase{"KnownWordsSayNothing", {"create", "-NoAsc"}, "", 0, {"NEWS.ANS"}},
        WordCase{"CreateAloneSaysNothing", {"CREATE"}, "", 0, kBoth}),
    testkit::CaseName<WordCase>);

}  // namespace
