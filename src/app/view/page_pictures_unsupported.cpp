#include "app/view/page_pictures.h"
#include "runenv/run_environment.h"

namespace app {

void WritePagePictures(const NextPage&, std::string_view, std::optional<std::size_t>) {
  runenv::EndProgram(1, "tidewell: this build has no PNG support");
}

}  // namespace app
