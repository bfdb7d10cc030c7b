// VIEW, CHECK, --help and --version only read: they leave the board's folder exactly as it was
// (no log line, no lock, no temporary file) and work where nothing may be written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "create_run.h"
#include "unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

// Every entry of a folder with its bytes, mode and time of change, and the folder's own, which
// changes when a file is made or removed in it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  auto stamp = [](const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::string("missing");
    return std::to_string(status.st_mode) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec) + " " + std::to_string(status.st_size);
  };
  entries["."] = stamp(folder);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    entries[name] = stamp(entry.path()) + " " + (entry.is_regular_file() ? ReadBytes(entry) : "");
  }
  return entries;
}

TEST(ReadOnlyRuns, LeaveAReadOnlyFolderAsItWas) {
  board::BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  ASSERT_TRUE(fs::exists(scratch / "Tidewell.log"));
  // The files stay writable, so a log line or a rewrite would show; only the folder refuses new
  // names. Where file modes bind the unprivileged user, the runs are that user's.
  const bool asUser = unprivileged::WhyModesDoNotBind().empty();
  for (const auto& entry : fs::directory_iterator(scratch.Path())) {
    if (asUser) unprivileged::GiveToUser(entry.path());
  }
  if (asUser) unprivileged::GiveToUser(scratch.Path());
  fs::permissions(scratch.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  const auto before = Snapshot(scratch.Path());

  const std::vector<std::vector<std::string>> runs{
      {"VIEW"},   {"view", "-asc"}, {"VIEW", "NEWS.ANS"}, {"CHECK"},
      {"--help"}, {"-h"},           {"--version"}};
  for (const auto& arguments : runs) {
    const ProgramExit run =
        RunToEnd({.arguments = arguments, .folder = scratch.Path(), .unprivileged = asUser});
    EXPECT_EQ(run.code, 0) << arguments[0] << " " << run.err;
    EXPECT_FALSE(run.out.empty()) << arguments[0];
    EXPECT_EQ(Snapshot(scratch.Path()), before) << testing::PrintToString(arguments);
  }
  fs::permissions(scratch.Path(), fs::perms::owner_all, fs::perm_options::add);
}

}  // namespace
