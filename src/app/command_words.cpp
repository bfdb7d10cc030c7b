#include "app/command_words.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "util/text_routines.h"

namespace app {
namespace {

// The first words taken exactly as typed: the help screen's, and the plain requests'.
constexpr std::array<std::string_view, 8> kExactFirstWords{"?",    "-?",     "/?", "help",
                                                           "HELP", "--help", "-h", "--version"};

// The commands (in any case) and the options each takes after it, also in any case.
struct CommandWords {
  std::string_view command;
  std::span<const std::string_view> options;
  bool judgesItsOwnWords;
};
constexpr std::array<std::string_view, 2> kCreateOptions{"-NOANS", "-NOASC"};
constexpr std::array<CommandWords, 4> kCommands{{
    {"CREATE", kCreateOptions, false},
    {"CONFIG", {}, false},
    {"VIEW", {}, true},
    {"CHECK", {}, false},
}};

constexpr std::string_view kSeeHelp = "; see tidewell --help";

bool Contains(std::span<const std::string_view> words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

std::string UnknownWordNotice(const std::vector<std::string>& parameters) {
  if (parameters.empty() || parameters[0].empty() || Contains(kExactFirstWords, parameters[0])) {
    return {};
  }
  const util::CountedString first = util::UpperText(parameters[0]);
  const auto command = std::find_if(kCommands.begin(), kCommands.end(), [&](const auto& known) {
    return known.command == first.View();
  });
  if (command == kCommands.end()) {
    return "tidewell: unknown command \"" + parameters[0] + "\"" + std::string(kSeeHelp);
  }
  if (command->judgesItsOwnWords) return {};
  // The command reads one option at most, as the second word; every other word is ignored.
  for (std::size_t at = 1; at < parameters.size(); ++at) {
    const util::CountedString word = util::UpperText(parameters[at]);
    if (at == 1 && Contains(command->options, word.View())) continue;
    return "tidewell: " + std::string(command->command) + " ignores \"" + parameters[at] + "\"" +
           std::string(kSeeHelp);
  }
  return {};
}

}  // namespace app
