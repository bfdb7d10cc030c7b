/*
 * Answers the version and usage requests: the first word picks a text, the text goes to standard
 * output, and a failed write or close becomes an outcome with an exit code and a report. The usage
 * is put together on request from a fixed head, rows made from the command table and a fixed tail,
 * so a command added to the table shows up without an edit here. For another word nothing is
 * written and nullopt comes back.
 */
#include "app/plain_answers.h"

#include "app/command_table.h"
#include "app/program_version.h"
#include "platform/files/file_replace.h"
#include "platform/files/run_error.h"

namespace app {

namespace {

constexpr std::string_view kUsageHead = R"(Usage: tidewell COMMAND [OPTION]...
Turn a bulletin board's news file into ANSI and ASCII screens for its callers.
Works in the current folder: Tidewell.cfg, Tidewell.txt, the screens, the log.
Command words are read in any case; the options after them too.

Commands:
)";

// The help, --help and --version rows are laid out by hand with their text after 13 characters,
// where Row puts a command's text (2 of indent plus kCommandWidth). A change of that width means
// moving these rows too.
constexpr std::string_view kUsageTail = R"(  ?, -?, /?, help, HELP, or no word
             show the help screen (these exactly as typed)
  --help, -h show this usage and exit (only as the first word)
  --version  print the name and the version and exit
A word not listed here is named on standard error and otherwise ignored;
an unknown first word does nothing and ends with exit status 0.

Environment:
  ESCDELAY   milliseconds to wait after a lone Esc from the terminal (50)
  TERM       unset, empty or dumb: plain text, and no CONFIG
  TMPDIR     for a temporary file when the file's folder takes none (/tmp)

Exit status:
  0      done
  1      CHECK found something, CONFIG had no terminal, or the terminal is
         smaller than 80 x 24
  2      no such file (also no Tidewell.cfg)
  3      no such folder
  4      too many open files
  5      access denied (also an unusable Tidewell.cfg)
  100    read error
  101    write error
  203    out of memory
  128+N  signal N

Full documentation: man tidewell
)";

// The column where a command's text begins, and where an option's.
constexpr std::size_t kCommandWidth = 11;
constexpr std::size_t kOptionWidth = 11;

// A word and its text on one line, the text in its column.
std::string Row(std::string_view indent, std::string_view word, std::size_t width,
                std::string_view text) {
  std::string row(indent);
  row += word;
  // A word that fills or overruns its column still gets one blank, and the test keeps the unsigned
  // subtraction from wrapping. With width 11, a word of 5 letters gets 6 blanks and one of 12 gets
  // 1.
  row.append(width > word.size() ? width - word.size() : 1, ' ');
  row += text;
  row += '\n';
  return row;
}

// A command's rows: its synopsis (on a line of its own when it has options to show), what it
// does, and each option.
std::string CommandRows(const CommandEntry& command) {
  if (command.synopsis.empty()) return Row("  ", command.word, kCommandWidth, command.summary);
  std::string rows = "  " + std::string(command.word) + " " + std::string(command.synopsis) + "\n";
  // Indent plus width, 13 blanks, puts the summary in the same column as that of a command without
  // a synopsis.
  rows += std::string(2 + kCommandWidth, ' ') + std::string(command.summary) + "\n";
  for (const OptionEntry& option : command.options) {
    rows += Row("    ", option.word, kOptionWidth, option.meaning);
  }
  return rows;
}

}  // namespace

std::string UsageText() {
  std::string text(kUsageHead);
  for (const CommandEntry& command : Commands()) text += CommandRows(command);
  text += kUsageTail;
  return text;
}

std::optional<runenv::CommandOutcome> AnswerPlainRequest(std::string_view firstWord) {
  std::string text;
  if (firstWord == "--version") {
    text = std::string(kProgramName) + " " + std::string(kProgramVersion) + "\n";
  } else if (firstWord == "--help" || firstWord == "-h") {
    text = UsageText();
  } else {
    return std::nullopt;
  }
  const auto out = platform::StandardOutputBytes();
  platform::FileStatus written = out->Write(text);
  // The close is tried only after a good write, so the failure reported is the first one.
  if (written.Ok()) written = out->Close();
  if (!written.Ok()) {
    const platform::FileFailure& failure = written.Failure();
    return runenv::CommandOutcome{runenv::ExitCodeOf(failure.error),
                                  platform::RunErrorReport(failure.error, failure.name)};
  }
  return runenv::CommandOutcome{};
}

}  // namespace app
