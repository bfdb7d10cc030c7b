#include "app/command_words.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "app/command_table.h"
#include "util/text_routines.h"

namespace app {
namespace {

// The first words taken exactly as typed: the help screen's, and the plain requests'.
constexpr std::array<std::string_view, 8> kExactFirstWords{"?",    "-?",     "/?", "help",
                                                           "HELP", "--help", "-h", "--version"};

constexpr std::string_view kSeeHelp = "; see tidewell --help";

bool IsOptionOf(const CommandEntry& command, std::string_view word) {
  return std::any_of(
      command.options.begin(), command.options.end(),
      [&](const OptionEntry& option) { return option.typed && option.word == word; });
}

}  // namespace

std::string UnknownWordNotice(const std::vector<std::string>& parameters) {
  if (parameters.empty() || parameters[0].empty() ||
      std::find(kExactFirstWords.begin(), kExactFirstWords.end(), parameters[0]) !=
          kExactFirstWords.end()) {
    return {};
  }
  const CommandEntry* command = FindCommand(parameters[0]);
  if (command == nullptr) {
    return "tidewell: unknown command \"" + parameters[0] + "\"" + std::string(kSeeHelp);
  }
  if (command->judgesItsOwnWords) return {};
  // The command reads one option at most, as the second word; every other word is ignored.
  for (std::size_t at = 1; at < parameters.size(); ++at) {
    const util::CountedString word = util::UpperText(parameters[at]);
    if (at == 1 && IsOptionOf(*command, word.View())) continue;
    return "tidewell: " + std::string(command->word) + " ignores \"" + parameters[at] + "\"" +
           std::string(kSeeHelp);
  }
  return {};
}

}  // namespace app
