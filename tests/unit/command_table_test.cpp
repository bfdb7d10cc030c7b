// The bash completion and the manual page name exactly the commands of the program's table, and
// each command's options, so that a command or option added to one is added to all three.

#include "app/command_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/plain_answers.h"
#include "golden_file.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// Each command word and the option words typed after it.
using CommandWords = std::map<std::string, std::set<std::string>>;

CommandWords TableWords() {
  CommandWords words;
  for (const app::CommandEntry& command : app::Commands()) {
    std::set<std::string>& options = words[std::string(command.word)];
    for (const app::OptionEntry& option : command.options) {
      if (option.typed) options.insert(std::string(option.word));
    }
  }
  return words;
}

std::vector<std::string> Lines(const fs::path& path) {
  std::istringstream text(testkit::ReadBytes(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The words of `text` that match `word`, the first group being the word.
std::set<std::string> WordsIn(const std::string& text, const std::regex& word) {
  std::set<std::string> found;
  for (auto at = std::sregex_iterator(text.begin(), text.end(), word); at != std::sregex_iterator();
       ++at) {
    found.insert((*at)[1].str());
  }
  return found;
}

// An option word in capitals after a dash, as the script spells it.
const std::regex kScriptOption(R"((?:^|[^-\w])(-[A-Z]+)\b)");
// The same in roff, where the dash is "\-".
const std::regex kRoffOption(R"(\\(-[A-Z]+)\b)");

// The commands that the completion offers as the first word, each with the options of its arm
// of the case statement on the command word.
CommandWords CompletionWords() {
  CommandWords words;
  const std::regex firstWord(R"(_tidewell_offer "\$cur"((?: [A-Z]+)+)\s*$)");
  const std::regex arm(R"(^\s*([A-Z]+)\)\s*$)");
  std::string command;
  std::string body;
  for (const std::string& line :
       Lines(fs::path(TIDEWELL_SOURCE_DIR) / "completions" / "tidewell")) {
    std::smatch match;
    if (command.empty() && std::regex_search(line, match, firstWord) && words.empty()) {
      for (const std::string& word : WordsIn(match[1].str(), std::regex(R"(([A-Z]+))"))) {
        words[word];
      }
    } else if (std::regex_match(line, match, arm)) {
      command = match[1].str();
      body.clear();
    } else if (!command.empty() && line.find(";;") != std::string::npos) {
      // The options of bash's own builtins (local -A) are the script's, not the program's.
      const std::string ownWords = std::regex_replace(
          body, std::regex(R"(\b(local|declare|compgen|compopt)( -\w+)+)"), "$1");
      words[command] = WordsIn(ownWords, kScriptOption);
      command.clear();
    } else if (!command.empty()) {
      body += line + "\n";
    }
  }
  return words;
}

// The commands of the manual page's synopsis, each with the options of its synopsis.
CommandWords SynopsisWords() {
  CommandWords words;
  bool inSynopsis = false;
  std::string command;
  std::string block;
  for (const std::string& line : Lines(fs::path(TIDEWELL_SOURCE_DIR) / "doc" / "tidewell.1.in")) {
    if (line.starts_with(".SH")) inSynopsis = line == ".SH SYNOPSIS";
    if (!inSynopsis) continue;
    std::smatch match;
    if (line.starts_with(".SY")) {
      command.clear();
      block.clear();
    } else if (line.starts_with(".YS")) {
      if (!command.empty()) words[command] = WordsIn(block, kRoffOption);
    } else if (command.empty() && std::regex_match(line, match, std::regex(R"(\.B ([A-Z]+))"))) {
      command = match[1].str();
    } else {
      block += line + "\n";
    }
  }
  return words;
}

// The commands that the manual page's COMMANDS section describes, each under a tag of its own.
std::set<std::string> DescribedCommands() {
  std::set<std::string> commands;
  bool inCommands = false;
  bool tag = false;
  for (const std::string& line : Lines(fs::path(TIDEWELL_SOURCE_DIR) / "doc" / "tidewell.1.in")) {
    if (line.starts_with(".SH")) inCommands = line == ".SH COMMANDS";
    std::smatch match;
    if (inCommands && tag && std::regex_search(line, match, std::regex(R"(^\.B ([A-Z]+)\b)"))) {
      commands.insert(match[1].str());
    }
    tag = line == ".TP";
  }
  return commands;
}

std::string Listed(const std::set<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return "{" + text + "}";
}

// Every difference between the table's words and a file's, one line each.
std::string Differences(const CommandWords& table, const CommandWords& file) {
  std::string differences;
  for (const auto& [command, options] : table) {
    const auto there = file.find(command);
    if (there == file.end()) {
      differences += "the command " + command + " is missing\n";
    } else if (there->second != options) {
      differences += command + "'s options are " + Listed(there->second) + ", the table's " +
                     Listed(options) + "\n";
    }
  }
  for (const auto& [command, options] : file) {
    if (!table.contains(command)) differences += "the command " + command + " is not the table's\n";
  }
  return differences;
}

TEST(CommandTable, TheCompletionOffersItsCommandsAndOptions) {
  const CommandWords completion = CompletionWords();
  ASSERT_TRUE(completion.contains("CREATE")) << "the completion read";
  EXPECT_EQ(Differences(TableWords(), completion), "");
}

TEST(CommandTable, TheManualPageNamesItsCommandsAndOptions) {
  const CommandWords synopsis = SynopsisWords();
  ASSERT_TRUE(synopsis.contains("CREATE")) << "the synopsis read";
  EXPECT_EQ(Differences(TableWords(), synopsis), "");
  std::set<std::string> commands;
  for (const auto& [command, options] : TableWords()) commands.insert(command);
  EXPECT_EQ(Listed(DescribedCommands()), Listed(commands)) << "the COMMANDS section";
}

// The usage's rows come from the table, and read as they always did.
TEST(CommandTable, TheUsageListsItsCommandsAsBefore) {
  EXPECT_EQ(app::UsageText(), testkit::GoldenBytes("help/usage.txt"));
}

// Each command is found in any case, and no other word.
TEST(CommandTable, FindsEachCommandInAnyCase) {
  for (const app::CommandEntry& command : app::Commands()) {
    std::string lower(command.word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(app::FindCommand(lower), &command) << command.word;
    EXPECT_EQ(app::FindCommand(command.word), &command) << command.word;
  }
  for (const char* word : {"", "HELP", "CREATEX", "-NOANS"}) {
    EXPECT_EQ(app::FindCommand(word), nullptr) << word;
  }
}

}  // namespace
