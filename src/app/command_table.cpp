/*
 * Holds the table of commands: the word that calls each, its flags and help text, and a function
 * that runs it. FindCommand picks the entry for the first parameter, and the entry's `run` takes
 * from the CommandCall just the parts its command needs. Parameter 0 is the command word itself,
 * so Words and CommandOption both start at parameter 1.
 */
#include "app/command_table.h"

#include <algorithm>
#include <array>

#include "app/check/check_command.h"
#include "app/config/config_editor.h"
#include "app/create/news_compiler.h"
#include "app/view/screen_viewer.h"
#include "util/text_routines.h"

namespace app {
namespace {

constexpr std::array<OptionEntry, 2> kCreateOptions{{
    {"-NOANS", "write no ANSI screen"},
    {"-NOASC", "write no ASCII screen"},
}};

// FILE stands for a name the user gives, not for a word typed as it is, and is the one entry here
// that sets the third value.
constexpr std::array<OptionEntry, 4> kViewOptions{{
    {"-ASC", "the ASCII screen instead"},
    {"FILE", "any screen file instead (no configuration needed)", false},
    {"-PNG", "write each page as a picture beside the screen: NEWS-1.png, ..."},
    {"-HTML", "write all pages as one web page beside the screen: NEWS.html"},
}};

// Words are in capitals because FindCommand compares them with the upper-cased parameter. Flags
// not named in an entry keep their defaults, and those named must follow the order in which
// CommandEntry declares them.
constexpr std::array<CommandEntry, 4> kCommands{{
    {.word = "CREATE",
     .needsConfig = true,
     .stopsAtLogClash = true,
     .synopsis = "[-NOANS | -NOASC]",
     .summary = "compile Tidewell.txt into the two screens the configuration names",
     .options = kCreateOptions,
     .run =
         [](const CommandCall& call) {
           // Option() returns a temporary that lives until this call is over, so its view must not
           // be kept beyond it.
           return CompileNews(call.run.ui.door, call.Option().View(), call.run.config,
                              call.run.screens, call.run.environment.log);
         }},
    {.word = "CONFIG",
     .readsKeys = true,
     .needsTerminal = true,
     .summary = "edit Tidewell.cfg full-screen (needs a terminal), creating it",
     .run = [](const CommandCall& call) { return ConfigEditor(call.run.ui, call.run.config); }},
    {.word = "VIEW",
     .readsKeys = true,
     .onlyReads = true,
     .judgesItsOwnWords = true,
     .synopsis = "[-ASC | FILE] [-PNG] [-HTML]",
     .summary = "show the ANSI screen as a caller's 80 x 25 terminal shows it",
     .options = kViewOptions,
     .run =
         [](const CommandCall& call) {
           // VIEW gets all its words as typed, so a file name among them keeps its case.
           return ViewScreen(call.run.ui.machine, call.Words(), call.run.config);
         }},
    {.word = "CHECK",
     .writesOnlyLines = true,
     .onlyReads = true,
     .summary = "report what in Tidewell.cfg and Tidewell.txt won't reach callers",
     .run =
         [](const CommandCall& call) {
           return CheckFiles(call.run.ui.machine, call.run.config,
                             call.run.environment.log.NodeNumber());
         }},
}};

}  // namespace

std::vector<std::string> CommandCall::Words() const {
  // Without this test, begin() + 1 would step past the end of an empty list.
  if (parameters.empty()) return {};
  return {parameters.begin() + 1, parameters.end()};
}

util::CountedString CommandCall::Option() const {
  return CommandOption(parameters);
}

std::span<const CommandEntry> Commands() {
  return kCommands;
}

// "create" finds CREATE; an unknown word gives null. The pointer leads into the static table, so
// it stays valid and the caller does not own it.
const CommandEntry* FindCommand(std::string_view firstParameter) {
  const util::CountedString word = util::UpperText(firstParameter);
  const auto found =
      std::find_if(kCommands.begin(), kCommands.end(),
                   [&](const CommandEntry& entry) { return entry.word == word.View(); });
  return found == kCommands.end() ? nullptr : &*found;
}

util::CountedString CommandOption(const std::vector<std::string>& parameters) {
  // Only the second parameter counts: "create -noans x" gives "-NOANS", and "create" alone gives
  // empty text.
  return util::UpperText(parameters.size() > 1 ? parameters[1] : std::string_view{});
}

}  // namespace app
