/*
 * Finds configured output names that lead to a file with another role, by comparing file
 * identities and not spellings. Both checks start from the configuration and news files as roles:
 * ScreenClashes adds each written screen after testing it, while LogClash adds both screens first
 * and then tests the log.
 */
#include "app/model/file_roles.h"

#include "app/model/news_block.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_system_name.h"
#include "platform/files/name_lookup.h"
#include "runenv/door_log.h"

namespace app {
namespace {

// The text in what must outlive the list, because RoleOf returns a view of it that a FileClash
// keeps; string literals do.
struct Role {
  std::string_view what;
  std::string_view fixedName;  // a name found without regard to case, or empty
  platform::FileIdentity identity;
};

std::vector<Role> InputRoles() {
  return {{"the configuration file", kConfigFileName, platform::IdentityOf(ConfigFilePath())},
          {"the news file", kNewsFileName,
           platform::IdentityOf(platform::FindNameIgnoringCase(kNewsFileName))}};
}

// The first match wins, so the order of the roles decides which one is named.
std::optional<std::string_view> RoleOf(const std::vector<Role>& roles,
                                       const platform::FileIdentity& identity) {
  for (const Role& role : roles) {
    if (platform::SameFile(identity, role.identity)) return role.what;
    // A new file that a later run would take for the configuration or the news.
    if (!role.fixedName.empty() &&
        platform::IsNewNameInCurrentFolder(identity, std::string(role.fixedName))) {
      return role.what;
    }
  }
  return std::nullopt;
}

struct Screen {
  ConfigLine line;
  std::string_view what;
  std::string ScreenFiles::*name;
};
// The order must match written[] in ScreenClashes, which is indexed alongside it.
const Screen kScreens[] = {{ConfigLine::kAnsiOutput, "the ANSI screen", &ScreenFiles::ansi},
                           {ConfigLine::kAsciiOutput, "the ASCII screen", &ScreenFiles::ascii}};

}  // namespace

ScreenFiles ScreenFileNames(const NewsConfig& config) {
  return {platform::FileSystemName(config.AnsiOutput().View()),
          platform::FileSystemName(config.AsciiOutput().View())};
}

std::string LogFileSystemName(const NewsConfig& config, std::uint8_t node) {
  const std::string_view configured = config.LogFile().View();
  // The cut counts code page 437 characters, before the node number and the file-system form can
  // change the length.
  return platform::FileSystemName(
      runenv::LogPathForNode(configured.substr(0, runenv::kLogNameLength), node));
}

std::vector<FileClash> ScreenClashes(const ScreenFiles& screens, bool ansi, bool ascii) {
  std::vector<Role> roles = InputRoles();
  std::vector<FileClash> clashes;
  const bool written[] = {ansi, ascii};
  for (std::size_t i = 0; i < std::size(kScreens); ++i) {
    // A screen left out is neither tested nor added, so the other screen may share its name.
    if (!written[i]) continue;
    const Screen& screen = kScreens[i];
    const std::string& name = screens.*screen.name;
    const platform::FileIdentity identity = platform::IdentityOf(name);
    if (const auto role = RoleOf(roles, identity)) {
      clashes.push_back({screen.line, name, *role});
    }
    // Added only after its own test, or the screen would clash with itself. When both screens are
    // written and lead to one file, the ASCII line is the one reported.
    roles.push_back({screen.what, {}, identity});
  }
  return clashes;
}

std::optional<FileClash> LogClash(const NewsConfig& config, const ScreenFiles& screens,
                                  std::uint8_t node) {
  std::vector<Role> roles = InputRoles();
  for (const Screen& screen : kScreens) {
    // Both screens count here, even one the run leaves out, since no flags are passed in.
    roles.push_back({screen.what, {}, platform::IdentityOf(screens.*screen.name)});
  }
  const std::string name = LogFileSystemName(config, node);
  if (const auto role = RoleOf(roles, platform::IdentityOf(name))) {
    return FileClash{ConfigLine::kLogFile, name, *role};
  }
  return std::nullopt;
}

}  // namespace app
