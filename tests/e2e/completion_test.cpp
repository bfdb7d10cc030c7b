// The bash completion offers the command words in capitals (matched in any case), each command's
// options, and file names after VIEW; cmake --install puts it where bash-completion looks.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "board_folder.h"

namespace fs = std::filesystem;

namespace {

using testkit::ProgramExit;
using testkit::ProgramLaunch;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::ScratchDirectory;
using testkit::ShellScript;

// The copy in the source tree, so the completion cases run without an install; the install test
// compares the installed bytes with it.
const fs::path kScript = fs::path(TIDEWELL_SOURCE_DIR) / "completions" / "tidewell";

// What bash offers for the command line, the last word being the one completed, as bash's
// programmable completion calls the function that `complete` names for tidewell.
std::vector<std::string> Offered(const fs::path& folder, const std::vector<std::string>& words) {
  // The script path arrives as $1 and is shifted off, leaving only the words to complete in "$@".
  // The function name is cut out of what `complete -p` prints, between "-F " and the next space,
  // so renaming the function does not break the test. Exit codes 9 and 8 tell a script that fails
  // to load from one that registers nothing.
  ProgramLaunch launch = ShellScript(
      "source \"$1\" || exit 9; shift\n"
      "registered=$(complete -p tidewell) || exit 8\n"
      "function=${registered#*-F }; function=${function%% *}\n"
      "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
      "\"$function\" tidewell \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"",
      {kScript.string()});
  // For {"tidewell", "c"} the shell then sees COMP_CWORD 1 and COMP_LINE "tidewell c". Give at
  // least two words, since the word before the completed one is passed too.
  launch.arguments.insert(launch.arguments.end(), words.begin(), words.end());
  launch.folder = folder;
  const ProgramExit run = RunToEnd(launch);
  // EXPECT, because a gtest ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> offered;
  for (const std::string& line : testkit::SplitLines(run.out)) {
    // With COMPREPLY empty, printf still prints one blank line; dropping it turns "nothing
    // offered" into an empty list.
    if (!line.empty()) offered.push_back(line);
  }
  // The order of offers does not matter, but each expected list below must be in byte order.
  std::sort(offered.begin(), offered.end());
  return offered;
}

TEST(Completion, OffersTheWordsThatFit) {
  ScratchDirectory folder;
  folder.Write("NEWS.ANS", "");
  folder.Write("NEWS.ASC", "");
  folder.Write("other.txt", "");
  using Words = std::vector<std::string>;
  struct Case {
    Words line;
    Words offered;
  };
  // An option already given is not offered again, in whatever case it was typed. After VIEW, a
  // file name or -ASC ends the offer of file names, while -HTML does not.
  const std::vector<Case> cases{
      {{"tidewell", ""}, {"CHECK", "CONFIG", "CREATE", "VIEW"}},
      {{"tidewell", "c"}, {"CHECK", "CONFIG", "CREATE"}},
      {{"tidewell", "cOnF"}, {"CONFIG"}},
      {{"tidewell", "--"}, {"--help", "--version"}},
      {{"tidewell", "--V"}, {}},
      {{"tidewell", "x"}, {}},
      {{"tidewell", "create", "-no"}, {"-NOANS", "-NOASC"}},
      {{"tidewell", "Create", "-noas"}, {"-NOASC"}},
      {{"tidewell", "CREATE", "-NOANS", "-"}, {}},
      {{"tidewell", "CONFIG", ""}, {}},
      {{"tidewell", "check", "-"}, {}},
      {{"tidewell", "view", "-"}, {"-ASC", "-HTML", "-PNG"}},
      {{"tidewell", "VIEW", "-png", "-"}, {"-ASC", "-HTML"}},
      {{"tidewell", "VIEW", "N"}, {"NEWS.ANS", "NEWS.ASC"}},
      {{"tidewell", "VIEW", "-HTML", "o"}, {"other.txt"}},
      {{"tidewell", "VIEW", "NEWS.ANS", ""}, {"-HTML", "-PNG"}},
      {{"tidewell", "VIEW", "-asc", ""}, {"-HTML", "-PNG"}},
      {{"tidewell", "VIEW", "NEWS.ANS", "-png", "-"}, {"-HTML"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Offered(folder.Path(), c.line), c.offered) << testing::PrintToString(c.line);
  }
}

// cmake --install puts the script under the prefix where bash-completion looks for completions.
TEST(Completion, InstalledWhereBashCompletionLooks) {
  ScratchDirectory folder;
  // cmake --install takes the top build folder, so this relies on the binary lying directly in it.
  const fs::path build = fs::path(TIDEWELL_BINARY).parent_path();
  if (access(build.c_str(), W_OK) != 0) {
    GTEST_SKIP() << "cmake --install writes its manifest into the build folder, which this user "
                    "may not write";
  }
  // --prefix overrides the configured prefix, keeping the installed files inside the scratch
  // folder.
  const ProgramExit run = RunToEnd(
      {.arguments = {"--install", build.string(), "--prefix", (folder.Path() / "usr").string()},
       .program = CMAKE_COMMAND_PATH});
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const fs::path installed = folder.Path() / "usr/share/bash-completion/completions/tidewell";
  ASSERT_TRUE(fs::exists(installed)) << run.out;
  EXPECT_EQ(ReadBytes(installed), ReadBytes(kScript));
}

}  // namespace
