#include "app/view/screen_viewer.h"

#include <filesystem>
#include <system_error>

#include "app/model/config_file.h"
#include "app/model/file_exists.h"
#include "app/view/page_pictures.h"
#include "app/view/screen_pager.h"
#include "app/view/web_page_file.h"
#include "caller_terminal/page_book.h"
#include "caller_terminal/screen_page_stream.h"
#include "caller_terminal/screen_pages.h"
#include "platform/files/file_checks.h"
#include "platform/files/file_replace.h"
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
  bool pictures = false;
  bool webPage = false;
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
  bool named = false;
  for (const std::string& word : words) {
    const util::CountedString upper = util::UpperText(word);
    if (upper == "-PNG") {
      request.pictures = true;
    } else if (upper == "-HTML") {
      request.webPage = true;
    } else if (upper == "-ASC") {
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

// Every page is written as soon as it is read, so that an endless stream shows pages too.
void WritePagesAsText(caller::ScreenPageStream& stream) {
  const auto out = platform::StandardOutputBytes();
  for (bool first = true; const auto page = stream.Next(); first = false) {
    if (!first) out->Write("\f\n").OrEndRun();
    out->Write(caller::PageText(*page)).OrEndRun();
    out->Flush().OrEndRun();
  }
  out->Close().OrEndRun();
}

// The number of pages of a file that can seek, read through once and back to the start; a
// stream's pages are known only as they come.
std::optional<std::size_t> CountPagesAhead(caller::ScreenPageStream& stream) {
  if (!stream.CanSeek()) return std::nullopt;
  const caller::ScreenPageStream::Place start = stream.Here();
  std::size_t pages = 0;
  while (stream.Next()) ++pages;
  stream.GoTo(start);
  return pages;
}

}  // namespace

runenv::CommandOutcome ViewScreen(const std::vector<std::string>& words, const NewsConfig& loaded) {
  NewsConfig config = loaded;
  // A named file needs no configuration, but may be the configured ASCII screen.
  const ViewRequest request = ReadRequest(words, config, LoadReadableConfig(config));
  if (!request.usageError.empty()) return {runenv::ExitCode::kViewUsage, request.usageError};
  // The ASCII screen is paged as it was written, 20 lines a page.
  const bool asciiScreen = request.ascii || IsConfiguredAsciiScreen(request.fileName, config);
  const std::string_view nameMark = NameMark(asciiScreen, request.fileName, config);
  caller::ScreenPageStream stream(
      request.fileName, caller::ScreenPageRules(asciiScreen ? caller::kAsciiPageLines : 0));

#ifndef TIDEWELL_HAS_PNG
  // A build without pictures says so before the web page asked with them is written.
  if (request.pictures) {
    return WritePagePictures([] { return std::optional<platform::ScreenBuffer>{}; },
                             request.fileName);
  }
#endif
  // The web page takes each page as it passes, also on its way to a picture, so that a stream
  // is read once and memory stays flat.
  std::optional<WebPageFile> webPage;
  if (request.webPage) webPage.emplace(request.fileName, config.BbsName().View(), nameMark);
  const NextPage nextPage = [&]() -> std::optional<platform::ScreenBuffer> {
    auto page = stream.Next();
    if (webPage) {
      if (page) {
        webPage->Add(*page);
      } else {
        webPage->Finish();
        webPage.reset();
      }
    }
    return page;
  };
  if (request.pictures) {
    return WritePagePictures(nextPage, request.fileName, CountPagesAhead(stream), nameMark);
  } else if (request.webPage) {
    while (nextPage()) {
    }
  } else if (platform::TheMachine().IsTerminal()) {
    platform::TheMachine().StartReadingKeys();
    caller::PageBook book(stream);
    PageThrough(book, request.fileName);
  } else {
    WritePagesAsText(stream);
  }
  return {};
}

}  // namespace app
