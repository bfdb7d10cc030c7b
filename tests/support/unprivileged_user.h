#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

// Permission faults need a user whom file modes bind. Run as root (as CI runs), the tests switch
// to the unprivileged user and group 65534 for them; run as anyone else, the tests' user is
// bound by the modes already (a read-only file refuses its owner too) and shows them as itself.
namespace testkit::unprivileged {

// Empty when the unprivileged user is bound by file modes here; otherwise why not, for
// GTEST_SKIP (root that may not switch user, a user allowed to override file modes).
std::string WhyModesDoNotBind();

// For a forked child: becomes the unprivileged user (only root switches); false when that failed.
bool BecomeUser();

// Makes a file or folder the unprivileged user's own; a normal user owns what it made already.
void GiveToUser(const std::filesystem::path& path);

struct ChildOutcome {
  int exitCode = -1;   // the body's result, or -1 when the child did not end normally
  std::string report;  // what the body put into its report
};

// Runs the body in a forked child as the unprivileged user and waits for it.
ChildOutcome RunAsUser(const std::function<int(std::string& report)>& body);

// Runs the check as the unprivileged user; true when it returned true there.
bool Check(const std::function<bool()>& check);

// The built program where the unprivileged user can run it: the build itself for a normal user;
// for root a copy in a temporary folder open to everyone, because the build may lie in a folder
// only root may enter (such as a clone under /root).
const std::string& Program();

}  // namespace testkit::unprivileged

// Skips the test, saying why, where file modes cannot refuse the unprivileged user.
#define SKIP_UNLESS_MODES_BIND()                                                                \
  if (const std::string whyNot = ::testkit::unprivileged::WhyModesDoNotBind(); !whyNot.empty()) \
  GTEST_SKIP() << whyNot
