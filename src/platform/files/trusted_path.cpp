/*
 * Walks a path one entry at a time through held descriptors and yields a TrustedName for the
 * object or the free name it ends at. Resolve opens each entry without following it and passes a
 * symbolic link to FollowLink, which calls Resolve again on the link's text, so the two recurse
 * along a chain. One Walk is shared by the whole recursion, carrying the link count and what
 * failure reports need. Opening comes only after resolution and goes through the descriptors
 * gathered on the way.
 */
#include "platform/files/trusted_path.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <vector>

namespace platform {
namespace {

constexpr int kMostLinks = 40;  // as the system allows in one name

// The system's link to what the descriptor holds: opening it reaches that very object, whatever
// its path names by now. It needs /proc to be mounted.
std::string DescriptorName(int descriptor) {
  return "/proc/self/fd/" + std::to_string(descriptor);
}

// The state of one resolution: the name the caller gave (for reports) and the links it may
// still follow.
struct Walk {
  std::string_view path;
  FileOperation operation;
  // The effective user, since that is whose rights the opens run under.
  uid_t user = geteuid();
  int linksLeft = kMostLinks;
};

// What one resolution reached, with the name shown for it in a report.
struct Reached {
  TrustedName name;
  std::string shown;
};

// Empty parts and "." are dropped, so "a//./b/" gives "a" and "b", while "/" gives none. ".."
// stays a part and is looked up by the system from the held folder.
std::vector<std::string> PartsOf(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

uid_t OwnerOf(int descriptor) {
  struct stat info {};
  // The value -1 stands for an owner that could not be read; it belongs to no ordinary user.
  return fstat(descriptor, &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
}

// The links of /proc (a process's files and folders) name no path: the system follows them.
bool OnProcessFileSystem(int folder) {
  struct statfs info {};
  return fstatfs(folder, &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

std::string UserText(uid_t user) {
  std::string text = "user ";
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::array<char, 4096> buffer{};
  // Also falls to the bare number when the entry does not fit the buffer: "user 1001" in place of
  // "user name (1001)".
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    text += std::string(found->pw_name) + " (" + std::to_string(user) + ")";
  } else {
    text += std::to_string(user);
  }
  return text;
}

FileFailure Refused(const Walk& walk, const std::string& link, uid_t owner) {
  FileFailure failure = FailureOf(EACCES, walk.operation, walk.path,
                                  "link " + link + " of " + UserText(owner) + " not followed");
  // Tells this refusal from an EACCES that the system itself gave; IsRefusedLink reads it.
  failure.refusedLink = true;
  return failure;
}

FileFailure Failed(const Walk& walk, int error) {
  return FailureOf(error, walk.operation, walk.path);
}

FileResult<HeldDescriptor> StartFolder(std::string_view path, int from) {
  int descriptor = -1;
  if (path.starts_with('/')) {
    descriptor = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  } else if (from == AT_FDCWD) {
    descriptor = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  } else {
    // A duplicate, so that Resolve can own and replace its folder while the caller's descriptor
    // stays open.
    descriptor = fcntl(from, F_DUPFD_CLOEXEC, 0);
  }
  if (descriptor < 0) return FailureOf(errno, FileOperation::kOpenForReading, path);
  return HeldDescriptor(descriptor);
}

FileResult<Reached> Resolve(int from, std::string shownFolder, std::string_view path, Walk& walk);

// The object behind a link the rule allows, and the name shown for it.
FileResult<Reached> FollowLink(int folder, const std::string& shownFolder, const std::string& part,
                               int link, const struct stat& linkInfo, Walk& walk) {
  const std::string shownLink = shownFolder + part;
  // The count runs over the whole resolution, nested links included: the 40th link brings it to 0
  // and is followed, the 41st brings it to -1 and ends in ELOOP. This also ends links that point
  // at each other.
  if (--walk.linksLeft < 0) return Failed(walk, ELOOP);
  // These three owners can be judged before the target is known; the fourth case, the target's own
  // owner, has to wait until it is resolved.
  const bool ownerTrusted =
      linkInfo.st_uid == walk.user || linkInfo.st_uid == 0 || linkInfo.st_uid == OwnerOf(folder);
  if (OnProcessFileSystem(folder)) {
    if (!ownerTrusted) return Refused(walk, shownLink, linkInfo.st_uid);
    // No O_NOFOLLOW here, so the system goes through the link to the object. The result has no
    // folder, which is how the TrustedName methods recognize this case.
    HeldDescriptor object(openat(folder, part.c_str(), O_PATH | O_CLOEXEC));
    struct stat info {};
    if (!object.Valid() || fstat(object.Get(), &info) != 0) return Failed(walk, errno);
    return Reached{TrustedName(HeldDescriptor(), {}, std::move(object), info), shownLink};
  }
  std::array<char, PATH_MAX> text{};
  // The empty name reads the link that the descriptor holds, the same one whose owner was taken,
  // even if its name has been given to another since.
  const ssize_t length = readlinkat(link, "", text.data(), text.size());
  if (length < 0) return Failed(walk, errno);
  // A full buffer may mean a text cut short, and a shortened target could name another file.
  if (static_cast<std::size_t>(length) >= text.size()) return Failed(walk, ENAMETOOLONG);
  const std::string target(text.data(), static_cast<std::size_t>(length));
  // A relative target starts at the folder that holds the link; an absolute one starts again at
  // the root.
  FileResult<Reached> reached = Resolve(folder, shownFolder, target, walk);
  if (!reached.Ok()) return reached;
  // For example, a link of user 1001 in a folder of user 1002 is followed to a file of 1001 but
  // refused for a file of 1003. Where the target does not exist yet, Owner gives the owner of its
  // folder.
  if (!ownerTrusted && linkInfo.st_uid != reached.Value().name.Owner()) {
    return Refused(walk, shownLink, linkInfo.st_uid);
  }
  return reached;
}

FileResult<Reached> Resolve(int from, std::string shownFolder, std::string_view path, Walk& walk) {
  FileResult<HeldDescriptor> start = StartFolder(path, from);
  if (!start.Ok()) return start.Failure();
  HeldDescriptor folder = std::move(start.Value());
  if (path.starts_with('/')) shownFolder.assign(1, '/');  // GCC 12 warns falsely on = "/"
  const std::vector<std::string> parts = PartsOf(path);
  // The path is only "/" or "." in some form, so the folder is both holder and object, under the
  // entry name ".".
  if (parts.empty()) {
    struct stat info {};
    if (fstat(folder.Get(), &info) != 0) return Failed(walk, errno);
    HeldDescriptor self(fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0));
    return Reached{TrustedName(std::move(folder), ".", std::move(self), info),
                   shownFolder.empty() ? "." : shownFolder};
  }
  for (std::size_t at = 0; at < parts.size(); ++at) {
    const std::string& part = parts[at];
    const bool last = at + 1 == parts.size();
    // With O_PATH and O_NOFOLLOW a link is held itself instead of what it points to, and a named
    // pipe or device is not really opened, so nothing waits here.
    HeldDescriptor entry(openat(folder.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.Valid()) {
      // Only a missing last part is a result, as a file may be made there. A missing folder on the
      // way is a failure.
      if (errno == ENOENT && last) {
        return Reached{TrustedName(std::move(folder), part, HeldDescriptor(), {}),
                       shownFolder + part};
      }
      return Failed(walk, errno);
    }
    struct stat info {};
    if (fstat(entry.Get(), &info) != 0) return Failed(walk, errno);
    if (S_ISLNK(info.st_mode)) {
      FileResult<Reached> reached =
          FollowLink(folder.Get(), shownFolder, part, entry.Get(), info, walk);
      if (!reached.Ok() || last) return reached;
      const TrustedName& name = reached.Value().name;
      if (!name.Exists()) return Failed(walk, ENOENT);
      if (!S_ISDIR(name.Info().st_mode)) return Failed(walk, ENOTDIR);
      // A descriptor of its own, because the one in reached ends with this turn of the loop.
      folder = name.DuplicateObject();
      if (!folder.Valid()) return Failed(walk, errno);
      // From here on reports show where the link led, so a later refused link is named by its real
      // place.
      shownFolder = reached.Value().shown + "/";
      continue;
    }
    if (last) {
      return Reached{TrustedName(std::move(folder), part, std::move(entry), info),
                     shownFolder + part};
    }
    if (!S_ISDIR(info.st_mode)) return Failed(walk, ENOTDIR);
    // The entry just checked becomes the folder for the next part; its name is not looked up a
    // second time.
    folder = std::move(entry);
    shownFolder += part + "/";
  }
  return Failed(walk, ENOENT);  // not reached: the last part returns
}

}  // namespace

uid_t TrustedName::Owner() const {
  // This is the owner that FollowLink compares with a link's owner.
  if (Exists()) return info_.st_uid;
  return folder_.Valid() ? OwnerOf(folder_.Get()) : static_cast<uid_t>(-1);
}

int TrustedName::Open(int flags, mode_t mode) const {
  // The object's O_PATH descriptor cannot be read or written, hence the new open. The creating
  // flags are taken off because the object is already there, and the mode has no use then.
  if (Exists()) {
    // The very object that was checked, opened anew with the access wanted.
    return open(DescriptorName(object_.Get()).c_str(), (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC);
  }
  if ((flags & O_CREAT) == 0 || !folder_.Valid()) {
    errno = ENOENT;
    return -1;
  }
  return openat(folder_.Get(), entry_.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

HeldDescriptor TrustedName::DuplicateObject() const {
  return HeldDescriptor(Exists() ? fcntl(object_.Get(), F_DUPFD_CLOEXEC, 0) : -1);
}

HeldDescriptor TrustedName::TakeObject() {
  // Without a folder the object's descriptor is all that ReachingName can go by, so it is kept.
  return folder_.Valid() ? std::move(object_) : HeldDescriptor();
}

std::string TrustedName::ReachingName() const {
  if (!folder_.Valid()) return DescriptorName(object_.Get());
  return DescriptorName(folder_.Get()) + "/" + entry_;
}

std::string TrustedName::ReachingObject() const {
  return DescriptorName(object_.Get());
}

std::string TrustedName::ReachingFolder() const {
  return folder_.Valid() ? DescriptorName(folder_.Get()) : std::string("/");
}

FileResult<TrustedName> ResolveTrusted(std::string_view path, FileOperation operation) {
  if (path.empty()) return FailureOf(ENOENT, operation, path);
  // Walk only views the path, which has to outlive this call's resolution.
  Walk walk{.path = path, .operation = operation};
  FileResult<Reached> reached = Resolve(AT_FDCWD, {}, path, walk);
  if (!reached.Ok()) return reached.Failure();
  return std::move(reached.Value().name);
}

FileResult<HeldDescriptor> OpenTrusted(std::string_view path, int flags, FileOperation operation,
                                       mode_t mode) {
  FileResult<TrustedName> name = ResolveTrusted(path, operation);
  if (!name.Ok()) return name.Failure();
  // The opened descriptor stands on its own, so those held by the name may close on return.
  const int descriptor = name.Value().Open(flags, mode);
  if (descriptor < 0) return FailureOf(errno, operation, path);
  return HeldDescriptor(descriptor);
}

bool IsRefusedLink(const FileFailure& failure) {
  return failure.refusedLink;
}

}  // namespace platform
