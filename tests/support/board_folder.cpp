/*
 * Prepares scratch boards for tests that launch the program, makes news to feed it and takes apart
 * what it leaves behind. A test writes the configuration and news before it starts a run; the
 * golden screens then serve as the expected result, and the splitting helpers turn text output
 * into lines and pages.
 */
#include "board_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "config_bytes.h"
#include "golden_file.h"

namespace testkit {

namespace fs = std::filesystem;

void BoardFolder::Configure(std::string_view textColor, std::string_view subjectColor,
                            std::string_view ansiName, std::string_view asciiName,
                            std::string_view logName) const {
  // The five empty strings bring the file to ten lines: each still gives a bare CR LF.
  Write("Tidewell.cfg",
        ConfigBytes({std::string(textColor), std::string(subjectColor), std::string(ansiName),
                     std::string(asciiName), std::string(logName), "", "", "", "", ""}));
}

void BoardFolder::WriteExample() const {
  const fs::path examples = fs::path(TIDEWELL_SOURCE_DIR) / "examples";
  for (const char* name : {"Tidewell.cfg", "Tidewell.txt"}) {
    Write(name, ReadBytes(examples / name));
  }
}

bool BoardFolder::WaitForTemporaryFile() const {
  for (int tries = 0; tries < 20000; ++tries) {
    // Each try lists the folder afresh, as the file may appear between two tries; 20000 sleeps of
    // 500 microseconds add up to ten seconds.
    for (const auto& entry : fs::directory_iterator(Path())) {
      std::error_code ignored;
      if (entry.path().filename().string().starts_with(".tidewell-") &&
          fs::file_size(entry.path(), ignored) > 0) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

std::string TenLines(const std::string& prefix) {
  std::string lines;
  for (int line = 1; line <= 10; ++line) lines += prefix + std::to_string(line) + "\r\n";
  return lines;
}

std::string ManyBlocks(int blocks) {
  std::string news;
  // Block 1 takes 693 bytes, 54 for its subject and 9 times 71 for its lines, so 720 leaves room
  // for longer block numbers.
  news.reserve(static_cast<std::size_t>(blocks) * 720);
  for (int block = 1; block <= blocks; ++block) {
    news += "News of the week, number " + std::to_string(block) + ": what is new on the board\r\n";
    for (int line = 1; line <= 9; ++line) {
      news += "Line " + std::to_string(line) +
              " of the block: the file areas and doors were brought up to date\r\n";
    }
  }
  return news;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A last "\n" adds no empty line, and the "\r" of a CR LF stays on its line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::vector<std::string>> ViewTextPages(const std::string& text) {
  // Starts with one page, so empty text gives a single page without lines, and "a\n\f\nb" gives
  // two.
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : SplitLines(text)) {
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

std::string SubjectAnsiScreen() {
  return GoldenBytes("news/SubjectAndTwoLines.ans");
}

std::string SubjectAsciiScreen() {
  return GoldenBytes("news/SubjectAndTwoLines.asc");
}

ino_t InodeOf(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

bool IsRoot() {
  return geteuid() == 0;
}

}  // namespace testkit
