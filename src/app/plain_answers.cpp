#include "app/plain_answers.h"

#include "app/program_version.h"
#include "platform/files/file_replace.h"
#include "platform/files/run_error.h"

namespace app {

std::string UsageText() {
  return R"(Usage: tidewell COMMAND [OPTION]...
Turn a bulletin board's news file into ANSI and ASCII screens for its callers.
Works in the current folder: Tidewell.cfg, Tidewell.txt, the screens, the log.
Command words are read in any case; the options after them too.

Commands:
  CREATE [-NOANS | -NOASC]
             compile Tidewell.txt into the two screens the configuration names
    -NOANS     write no ANSI screen
    -NOASC     write no ASCII screen
  CONFIG     edit Tidewell.cfg full-screen (needs a terminal), creating it
  VIEW [-ASC | FILE] [-PNG] [-HTML]
             show the ANSI screen as a caller's 80 x 25 terminal shows it
    -ASC       the ASCII screen instead
    FILE       any screen file instead (no configuration needed)
    -PNG       write each page as a picture beside the screen: NEWS-1.png, ...
    -HTML      write all pages as one web page beside the screen: NEWS.html
  CHECK      report what in Tidewell.cfg and Tidewell.txt won't reach callers
  ?, -?, /?, help, HELP, or no word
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
  if (written.Ok()) written = out->Close();
  if (!written.Ok()) {
    const platform::FileFailure& failure = written.Failure();
    return runenv::CommandOutcome{runenv::ExitCodeOf(failure.error),
                                  platform::RunErrorReport(failure.error, failure.name)};
  }
  return runenv::CommandOutcome{};
}

}  // namespace app
