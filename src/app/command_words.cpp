#include "app/command_words.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "app/command_table.h"
#include "util/text_routines.h"

namespace app {
namespace {

constexpr std::string_view kSeeHelp = "; see tidewell --help";

// The first words taken exactly as typed: the help screen's, and the plain requests'.
bool IsExactFirstWord(std::string_view word) {
  return std::find(kHelpWords.begin(), kHelpWords.end(), word) != kHelpWords.end() ||
         std::find(kPlainRequestWords.begin(), kPlainRequestWords.end(), word) !=
             kPlainRequestWords.end();
}

bool IsOptionOf(const CommandEntry& command, std::string_view word) {
  return std::any_of(
      command.options.begin(), command.options.end(),
      [&](const OptionEntry& option) { return option.typed && option.word == word; });
}

}  // namespace

std::string UnknownWordNotice(const std::vector<std::string>& parameters) {
  if (parameters.empty() || parameters[0].empty() || IsExactFirstWord(parameters[0])) {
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
