/*
 * Refuses a request for pictures with an exit code and a message, without reading a page or
 * writing anything.
 */
#include "app/view/page_pictures.h"
#include "runenv/run_environment.h"

namespace app {

runenv::CommandOutcome WritePagePictures(const NextPage&, std::string_view,
                                         std::optional<std::size_t>, std::string_view) {
  return {runenv::ExitCode::kNoPictureSupport, "tidewell: this build has no PNG support"};
}

}  // namespace app
