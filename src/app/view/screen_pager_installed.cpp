#include "app/view/screen_pager.h"

// The pager on the installed machine, for the callers that are not handed the run's machine yet
// (the viewer); these go once it is.
namespace app {

void PageThrough(caller::PageSource& pages, std::string_view fileName) {
  PageThrough(platform::TheMachine(), pages, fileName);
}

void PageThrough(const std::vector<platform::ScreenBuffer>& pages, std::string_view fileName) {
  PageThrough(platform::TheMachine(), pages, fileName);
}

}  // namespace app
