#pragma once

// Runs the built program as a sysop would, in a scratch board folder, with standard output and
// standard error going to files.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_directory.h"

namespace board {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A fresh folder for one board; removed with everything in it at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "tidewell-e2e-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directory(Dir());
  }
  ~Scratch() { RemoveTree(root_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  fs::path Dir() const { return root_ / "board"; }
  fs::path operator/(const std::string& name) const { return Dir() / name; }

  void Write(const std::string& name, std::string_view bytes) const {
    WriteBytes(Dir() / name, bytes);
  }
  std::string Read(const std::string& name) const { return ReadBytes(Dir() / name); }

  // The ten configuration lines: the colours, the screen names and the log name.
  void Configure(std::string_view textColor, std::string_view subjectColor,
                 std::string_view ansiName, std::string_view asciiName,
                 std::string_view logName = "news.log") const {
    std::string config;
    for (std::string_view line : {textColor, subjectColor, ansiName, asciiName, logName}) {
      config += std::string(line) + "\r\n";
    }
    for (int line = 6; line <= 10; ++line) config += "\r\n";
    Write("Tidewell.cfg", config);
  }

  // The names in the board folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  RunResult Run(const std::string& arguments) const {
    const fs::path out = root_ / "stdout";
    const fs::path err = root_ / "stderr";
    const std::string command = "cd '" + Dir().string() + "' && '" TIDEWELL_BINARY "' " +
                                arguments + " >'" + out.string() + "' 2>'" + err.string() +
                                "' </dev/null";
    const int status = std::system(command.c_str());
    RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadBytes(out);
    result.err = ReadBytes(err);
    return result;
  }

 private:
  fs::path root_;
};

// Splits text at "\n".
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace board
