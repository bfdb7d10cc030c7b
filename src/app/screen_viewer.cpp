/*
 * Carries out VIEW: the words become a request, the screen file is read whole and cut into pages,
 * and the pages go where the request and the terminal say. The web page and the pictures can be
 * asked for together; with neither, the pages are shown by key on a terminal and written as text
 * elsewhere. When no file is named, the configuration supplies the ANSI or ASCII screen's name.
 */
#include "app/screen_viewer.h"

#include "app/config_file.h"
#include "app/file_exists.h"
#include "app/page_pictures.h"
#include "app/screen_pager.h"
#include "app/screen_pages.h"
#include "app/web_page_file.h"
#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/run_error.h"
#include "runenv/run_environment.h"
#include "util/text_routines.h"

namespace app {
namespace {

constexpr int kUsageExitCode = 1;

struct ViewRequest {
  std::string fileName;
  bool ascii = false;
  bool pictures = false;
  bool webPage = false;
};

ViewRequest ReadRequest(const std::vector<std::string>& words) {
  ViewRequest request;
  bool named = false;
  for (const std::string& word : words) {
    // Only the comparison uses upper case; a file name is kept as typed, since case can matter to
    // the file system.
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
      runenv::EndProgram(kUsageExitCode,
                         "tidewell: VIEW takes one file name, not \"" + word + "\"");
    }
  }
  // With a name given, the configuration file need not exist, and -asc then affects only how the
  // file is paged.
  if (named) return request;
  if (!FileExists(kConfigFileName))
    throw platform::RunError(platform::kFileNotFound, kConfigFileName);
  NewsConfig& config = TheNewsConfig();
  // A configured name is code page 437 text; the file system holds it in UTF-8.
  request.fileName =
      platform::FileSystemName((request.ascii ? config.AsciiOutput() : config.AnsiOutput()).View());
  // An empty configured name means standard output, so there is no file to read back.
  if (request.fileName.empty()) {
    runenv::EndProgram(kUsageExitCode, std::string("tidewell: the configuration names no ") +
                                           (request.ascii ? "ASCII" : "ANSI") +
                                           " screen file (that screen goes to standard output)");
  }
  return request;
}

void WritePagesAsText(const std::vector<platform::ScreenBuffer>& pages) {
  std::string text;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    // The form feed goes between pages, not before the first or after the last: three pages get
    // two.
    if (page > 0) text += "\f\n";
    text += PageText(pages[page]);
  }
  const auto out = platform::StandardOutputBytes();
  out->Write(text);
  out->Close();
}

}  // namespace

void ViewScreen(const std::vector<std::string>& words) {
  const ViewRequest request = ReadRequest(words);
  std::string bytes;
  if (const int error = platform::ReadWholeFile(request.fileName, bytes); error != 0) {
    throw platform::RunError(error, request.fileName);
  }
  // The ASCII screen is paged as it was written, 20 lines a page.
  const std::string_view asciiName = TheNewsConfig().AsciiOutput().View();
  // The configured ASCII screen is known by its name even without -asc. The names are compared as
  // text, after the configured one is turned into its file system form. The choice matters only
  // for a file without a clear-screen, as clears decide the pages otherwise.
  const bool asciiScreen =
      request.ascii ||
      (!asciiName.empty() && platform::FileSystemName(asciiName) == request.fileName);
  const std::vector<platform::ScreenBuffer> pages =
      ScreenPages(bytes, asciiScreen ? kAsciiPageLines : platform::kScreenRows);

#ifndef TIDEWELL_HAS_PNG
  // A build without pictures says so before the web page asked with them is written.
  if (request.pictures) WritePagePictures(pages, request.fileName);
#endif
  if (request.webPage) {
    std::vector<ShownPage> shown;
    // Each entry is given a page's address, so pages must stay unchanged until the web page is
    // written.
    for (const platform::ScreenBuffer& page : pages) shown.push_back({&page});
    WriteWebPage(shown, request.fileName);
  }
  if (request.pictures) {
    WritePagePictures(pages, request.fileName);
  } else if (request.webPage) {
    runenv::EndProgram(0);
  } else if (platform::TheMachine().IsTerminal()) {
    // Key reading has to be on before PageThrough, which waits for a key right after it draws the
    // first page.
    platform::TheMachine().StartReadingKeys();
    PageThrough(pages, request.fileName);
  } else {
    WritePagesAsText(pages);
  }
  runenv::EndProgram(0);
}

}  // namespace app
