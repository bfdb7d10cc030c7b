/*
 * Tests a name in steps, each able to end the run: the way to its folder, then what already stands
 * under the name, then, if nothing does, the folder itself. Returning means that no step objected.
 */
#include "app/view/replaced_name.h"

#include <cerrno>

#include "platform/files/dos_errors.h"
#include "platform/files/file_checks.h"
#include "platform/files/path_text.h"
#include "platform/files/run_error.h"
#include "platform/files/trusted_path.h"

namespace app {

void CheckNameToReplace(const std::string& name) {
  const platform::FileResult<platform::TrustedName> folder =
      platform::ResolveTrusted(platform::DirectoryOf(name), platform::FileOperation::kCreate);
  // Other failures to resolve the folder are passed over here and left to the checks below.
  if (!folder.Ok() && platform::IsRefusedLink(folder.Failure())) {
    platform::EndRun(folder.Failure());
  }
  const platform::FileResult<platform::WriteTarget> there =
      platform::LookAtWriteTarget(name, false);
  if (there.Ok()) {
    if (there.Value().isFolder) {
      platform::EndRun(platform::FailureOf(EISDIR, platform::FileOperation::kCreate, name));
    }
    return;
  }
  if (!there.Failure().Absent()) platform::EndRun(there.Failure());
  if (!platform::FolderOfNameExists(name)) {
    platform::EndRun(platform::FailureOf(ENOTDIR, platform::FileOperation::kCreate, name));
  }
}

}  // namespace app
