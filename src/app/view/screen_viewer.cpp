#include "app/view/screen_viewer.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/model/config_file.h"
#include "app/model/file_exists.h"
#include "app/view/page_feed.h"
#include "app/view/screen_pager.h"
#include "app/view/view_outputs.h"
#include "caller_terminal/page_book.h"
#include "caller_terminal/screen_page_stream.h"
#include "caller_terminal/screen_pages.h"
#include "platform/files/file_checks.h"
#include "platform/files/file_system_name.h"
#include "platform/files/run_error.h"
#include "platform/pc/machine.h"
#include "runenv/run_environment.h"
#include "util/text_routines.h"

namespace app {
namespace {

struct ViewRequest {
  std::string usageError;  // why the words name no single screen file; empty when they do
  std::string fileName;
  bool ascii = false;
  std::vector<const ViewOutput*> outputs;  // in the order each is handed a page
};

// VIEW only reads the configuration, so one it may not write does too (start-up loads only a
// configuration it could also write). True when the configuration is loaded.
// A configuration that is not a regular file (a pipe would hold the run) counts as none, as it
// does for the other commands, and is never opened.
bool LoadReadableConfig(NewsConfig& config) {
  if (FileExists(kConfigFileName)) return true;
  if (platform::IsThereButNotARegularFile(ConfigFilePath())) return false;
  if (!platform::OpensForReading(ConfigFilePath())) return false;
  LoadConfig(config);
  return true;
}

ViewRequest ReadRequest(const std::vector<std::string>& words, NewsConfig& config,
                        bool configured) {
  ViewRequest request;
  request.outputs = AskedOutputs(words);
  bool named = false;
  for (const std::string& word : words) {
    if (IsOutputWord(word)) continue;  // see AskedOutputs
    if (util::UpperText(word) == "-ASC") {
      request.ascii = true;
    } else if (!named) {
      request.fileName = word;
      named = true;
    } else {
      request.usageError = "tidewell: VIEW takes one file name, not \"" + word + "\"";
      return request;
    }
  }
  if (named) return request;
  if (!configured) throw platform::RunError(platform::DosError::kFileNotFound, kConfigFileName);
  // A configured name is code page 437 text; the file system holds it in UTF-8.
  request.fileName =
      platform::FileSystemName((request.ascii ? config.AsciiOutput() : config.AnsiOutput()).View());
  if (request.fileName.empty()) {
    request.usageError = std::string("tidewell: the configuration names no ") +
                         (request.ascii ? "ASCII" : "ANSI") +
                         " screen file (that screen goes to standard output)";
  }
  return request;
}

// The configured ASCII screen, under whatever name it is given (./NEWS.ASC, its full path, a
// link): the same file on the same device.
bool IsConfiguredAsciiScreen(const std::string& fileName, NewsConfig& config) {
  const std::string_view asciiName = config.AsciiOutput().View();
  if (asciiName.empty()) return false;
  std::error_code error;
  return std::filesystem::equivalent(fileName, platform::FileSystemName(asciiName), error);
}

// The ASCII screen's pictures and page carry this mark after the screen's name when the ANSI
// screen has the same folder and name without extension (NEWS.ANS and NEWS.ASC), so that the two
// screens' files never overwrite each other.
constexpr std::string_view kAsciiNameMark = "-ascii";

std::string_view NameMark(bool asciiScreen, const std::string& fileName, NewsConfig& config) {
  if (!asciiScreen) return {};
  const std::string ansiName = platform::FileSystemName(config.AnsiOutput().View());
  if (ansiName.empty()) return {};
  const auto withoutExtension = [](const std::filesystem::path& name) {
    return (name.parent_path() / name.stem()).lexically_normal();
  };
  return withoutExtension(fileName) == withoutExtension(ansiName) ? kAsciiNameMark
                                                                  : std::string_view{};
}

}  // namespace

runenv::CommandOutcome ViewScreen(platform::Machine& machine, const std::vector<std::string>& words,
                                  const NewsConfig& loaded) {
  NewsConfig config = loaded;
  // A named file needs no configuration, but may be the configured ASCII screen.
  const ViewRequest request = ReadRequest(words, config, LoadReadableConfig(config));
  if (!request.usageError.empty()) return {runenv::ExitCode::kViewUsage, request.usageError};
  // The ASCII screen is paged as it was written, 20 lines a page.
  const bool asciiScreen = request.ascii || IsConfiguredAsciiScreen(request.fileName, config);
  const std::string_view nameMark = NameMark(asciiScreen, request.fileName, config);
  caller::ScreenPageStream stream(
      request.fileName, caller::ScreenPageRules(asciiScreen ? caller::kAsciiPageLines : 0));

  for (const ViewOutput* output : request.outputs) {
    // A build without an output's library says so before any other output writes.
    if (output->make == nullptr) {
      return {runenv::ExitCode::kNoPictureSupport,
              "tidewell: this build has no " + std::string(output->format) + " support"};
    }
  }
  if (request.outputs.empty() && machine.IsTerminal()) {
    machine.StartReadingKeys();
    caller::PageBook book(stream);
    PageThrough(machine, book, request.fileName);
    return {};
  }
  const ShownScreen screen{request.fileName, nameMark, config.BbsName().View()};
  std::vector<std::unique_ptr<PageSink>> outputs;
  for (const ViewOutput* output : request.outputs) outputs.push_back(output->make(screen));
  if (outputs.empty()) outputs.push_back(MakePlainTextPages(screen));
  return FeedPages(stream, outputs);
}

}  // namespace app
