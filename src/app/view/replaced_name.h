#pragma once

#include <string>

namespace app {

// A name that a picture or the web page cannot take (a folder of that name, a missing folder, a
// folder reached through a link that the rule for links refuses) ends the run before anything
// is written. A file or a symbolic link of that name is replaced, never followed.
void CheckNameToReplace(const std::string& name);

}  // namespace app
