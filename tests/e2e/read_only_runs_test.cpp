// VIEW, CHECK, --help and --version only read: they leave the board's folder exactly as it was
// (no log line, no lock, no temporary file) and work where nothing may be written.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board_folder.h"
#include "unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

using testkit::ProgramExit;
using testkit::ReadBytes;
using testkit::RunToEnd;
using testkit::ShellScript;
namespace unprivileged = testkit::unprivileged;

struct Entry {
  std::string stamp;  // mode, time of change, size
  std::string bytes;
  bool operator==(const Entry&) const = default;
};

// Every entry of a folder with its mode, time of change and bytes, and the folder's own stamp,
// which changes when a file is made or removed in it.
std::map<std::string, Entry> Snapshot(const fs::path& folder) {
  auto stamp = [](const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::string("missing");
    return std::to_string(status.st_mode) + " " + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec) + " " + std::to_string(status.st_size);
  };
  std::map<std::string, Entry> entries{{".", {stamp(folder), ""}}};
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries[entry.path().filename().string()] = {stamp(entry.path()),
                                                 entry.is_regular_file() ? ReadBytes(entry) : ""};
  }
  return entries;
}

// Names what changed, briefly: a new or lost name, a stamp, the first byte that differs.
std::string Changes(const std::map<std::string, Entry>& before,
                    const std::map<std::string, Entry>& after) {
  std::string changes;
  for (const auto& [name, entry] : after) {
    const auto old = before.find(name);
    if (old == before.end()) {
      changes += " new " + name + ";";
    } else if (!(old->second == entry)) {
      const auto& [a, b] = std::mismatch(old->second.bytes.begin(), old->second.bytes.end(),
                                         entry.bytes.begin(), entry.bytes.end());
      changes += " " + name + " (" + old->second.stamp + " -> " + entry.stamp +
                 ", first change at byte " + std::to_string(a - old->second.bytes.begin()) + ");";
      (void)b;
    }
  }
  for (const auto& [name, entry] : before) {
    if (!after.contains(name)) changes += " lost " + name + ";";
  }
  return changes;
}

TEST(ReadOnlyRuns, LeaveAReadOnlyFolderAsItWas) {
  testkit::BoardFolder scratch;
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
    EXPECT_EQ(Changes(before, Snapshot(scratch.Path())), "") << testing::PrintToString(arguments);
  }
  fs::permissions(scratch.Path(), fs::perms::owner_all, fs::perm_options::add);
}

// The reading commands open every file read-only: a watcher of the folder (a backup, a sync
// service) sees no file closed after writing, and an overlay copies nothing up.
TEST(ReadOnlyRuns, OpenNoFileForWriting) {
  testkit::BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watcher, 0);
  ASSERT_GE(inotify_add_watch(watcher, scratch.Path().c_str(), IN_CLOSE_WRITE | IN_MODIFY), 0);
  const std::vector<std::vector<std::string>> runs{
      {"VIEW"}, {"VIEW", "-ASC"}, {"VIEW", "NEWS.ANS"}, {"VIEW", "Tidewell.cfg"}, {"CHECK"}};
  for (const auto& arguments : runs) {
    const ProgramExit run = scratch.Run(arguments);
    EXPECT_EQ(run.code, 0) << testing::PrintToString(arguments) << " " << run.err;
    // The events of the run are all queued by its end.
    std::string written;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watcher, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        written += std::string(event->len > 0 ? event->name : ".") +
                   ((event->mask & IN_CLOSE_WRITE) != 0 ? " closed after writing; " : " written; ");
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    EXPECT_EQ(written, "") << testing::PrintToString(arguments);
  }
  close(watcher);
}

// On a read-only mount the reading commands work too: the screen is shown, CHECK reports only
// that the configuration cannot be written (so CREATE would miss it), --help and --version answer.
// The mount lives in a mount namespace of its own, gone when the script ends.
TEST(ReadOnlyRuns, WorkOnAReadOnlyMount) {
  testkit::BoardFolder scratch;
  scratch.WriteExample();
  ASSERT_EQ(scratch.Run({"CREATE"}).code, 0);
  const fs::path mounted = scratch.Root() / "mounted";
  fs::create_directory(mounted);
  const ProgramExit run = RunToEnd(
      ShellScript("unshare -m true 2>/dev/null || exit 77\n"
                  "exec unshare -m bash -c '"
                  "mount --bind \"$1\" \"$2\" && mount -o remount,bind,ro \"$2\" || exit 77\n"
                  "cd \"$2\" && touch probe 2>/dev/null && exit 78\n"
                  "for words in \"VIEW NEWS.ANS\" CHECK --help --version; do\n"
                  "  err=$(\"$3\" $words 2>&1 > /dev/null); echo \"$words: $? $err\"\n"
                  "done' bash \"$@\"",
                  {scratch.Path().string(), mounted.string(), TIDEWELL_BINARY}));
  if (run.code == 77) GTEST_SKIP() << "cannot mount here: " << run.err;
  ASSERT_NE(run.code, 78) << "the mount took a new file";
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "VIEW NEWS.ANS: 0 \n"
            "CHECK: 1 \n"
            "--help: 0 \n"
            "--version: 0 \n");
}

}  // namespace
