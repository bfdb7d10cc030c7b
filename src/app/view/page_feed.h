#pragma once

#include <memory>
#include <span>

#include "app/view/page_sink.h"
#include "caller_terminal/screen_page_stream.h"
#include "runenv/command_outcome.h"

namespace app {

// Reads the stream's pages once, handing each to every output in their order; names each file an
// output puts in place on standard output ("wrote NAME") as it lands, so that a later failure or
// a signal keeps what was written; ends the run with the outputs' reports.
runenv::CommandOutcome FeedPages(caller::ScreenPageStream& stream,
                                 std::span<const std::unique_ptr<PageSink>> outputs);

}  // namespace app
