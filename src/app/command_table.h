#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_run.h"
#include "runenv/command_outcome.h"
#include "util/counted_string.h"

// The program's commands, one entry each: everything the dispatcher, the usage and the
// refusals of unknown words know of a command. A new command is one more entry.
namespace app {

// The first words that ask for the help screen, compared exactly as typed (no word at all asks
// for it too), and those answered with plain text before the terminal is touched
// (plain_answers.h). Neither is a command.
inline constexpr std::array<std::string_view, 5> kHelpWords{"?", "-?", "help", "HELP", "/?"};
inline constexpr std::array<std::string_view, 3> kPlainRequestWords{"--help", "-h", "--version"};

// A word that may follow the command, and its row in the usage.
struct OptionEntry {
  std::string_view word;     // as the usage shows it: "-NOANS", or "FILE" for a word of one's own
  std::string_view meaning;  // the usage's text beside it
  bool typed = true;         // false for a placeholder such as FILE, which is no word to type
};

// What a command is run with: the run's parts and the whole command line.
struct CommandCall {
  ProgramRun& run;
  const std::vector<std::string>& parameters;

  // The words after the command word, as typed.
  std::vector<std::string> Words() const;
  // The command's option: the second parameter, upper-cased.
  util::CountedString Option() const;
};

using CommandRunner = runenv::CommandOutcome (*)(const CommandCall& call);

struct CommandEntry {
  std::string_view word;  // in capitals; typed in any case
  // Takes the terminal's keys for a full screen; every other command, started in the
  // background, writes plain lines.
  bool readsKeys = false;
  // Needs a full-screen terminal on standard output, and ends at once without one.
  bool needsTerminal = false;
  // Writes lines, never a screen, so a terminal of any size will do.
  bool writesOnlyLines = false;
  // Only reads files: a run of it leaves no trace, not even a line in the log.
  bool onlyReads = false;
  // Without a configuration the missing-configuration window shows instead. A command that
  // does not need one says what it misses itself.
  bool needsConfig = false;
  // A log that is one of the run's files stops it; every other command goes on without the log.
  bool stopsAtLogClash = false;
  // Judges every word after it itself; of another command's words only its one option, the
  // second word, is known.
  bool judgesItsOwnWords = false;
  // The usage: the words after the command word in its synopsis (empty for none), what the
  // command does, and its options.
  std::string_view synopsis = {};
  std::string_view summary = {};
  std::span<const OptionEntry> options = {};
  CommandRunner run = nullptr;
};

// Every command, in the order the usage lists them.
std::span<const CommandEntry> Commands();

// The command for a first parameter, in any case; nothing for a word that names none.
const CommandEntry* FindCommand(std::string_view firstParameter);

// The command's option: the second parameter, upper-cased (CREATE's -NOANS and -NOASC).
util::CountedString CommandOption(const std::vector<std::string>& parameters);

}  // namespace app
