/*
 * Drives the outputs of one page stream through their calls in a fixed order: Begin on each, then
 * Page on each for every page read, then End and EndReport. The outputs share one page count,
 * worked out when first asked for, and the files they land are named as they come.
 */
#include "app/view/page_feed.h"

#include <cstddef>
#include <optional>
#include <string>

#include "platform/files/file_replace.h"
#include "util/message_text.h"

namespace app {
namespace {

void SayLanded(const LandedFiles& names) {
  for (const std::string& name : names) {
    const auto out = platform::StandardOutputBytes();
    out->Write("wrote " + util::MessageText(name) + "\n").OrEndRun();
    out->Close().OrEndRun();
  }
}

// Read through once and back to the start, the first time an output asks.
PagesAhead CountingOnce(caller::ScreenPageStream& stream) {
  // The outer optional is empty until the first call; the inner one is empty when the stream
  // cannot seek and so has no count. The stream is held by reference and must outlive the
  // function.
  return [&stream, counted = std::optional<std::optional<std::size_t>>()]() mutable {
    if (!counted) {
      if (!stream.CanSeek()) {
        counted.emplace(std::nullopt);
      } else {
        const caller::ScreenPageStream::Place start = stream.Here();
        std::size_t pages = 0;
        while (stream.Next()) ++pages;
        // Without this return the feeding loop would find the stream already at its end.
        stream.GoTo(start);
        counted.emplace(pages);
      }
    }
    return *counted;
  };
}

}  // namespace

runenv::CommandOutcome FeedPages(caller::ScreenPageStream& stream,
                                 std::span<const std::unique_ptr<PageSink>> outputs) {
  const PagesAhead pagesAhead = CountingOnce(stream);
  for (const auto& output : outputs) output->Begin(pagesAhead);
  for (std::size_t number = 1; const auto page = stream.Next(); ++number) {
    for (const auto& output : outputs) SayLanded(output->Page(*page, number));
  }
  std::string report;
  for (const auto& output : outputs) {
    SayLanded(output->End());
    const std::string line = output->EndReport();
    // Empty reports are skipped, so "A", "" and "B" join as "A\nB" without a blank line.
    if (!line.empty()) report += (report.empty() ? "" : "\n") + line;
  }
  return {runenv::ExitCode::kDone, report};
}

}  // namespace app
