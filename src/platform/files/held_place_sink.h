#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "platform/files/byte_sink.h"
#include "platform/files/trusted_path.h"

namespace platform {

// A sink that writes by a name reaching through a checked place (TrustedName::ReachingName):
// the place, and with it the folder's descriptor, stays open until the sink is done with it.
class HeldPlaceSink : public ByteSink {
 public:
  HeldPlaceSink(TrustedName place, std::unique_ptr<ByteSink> sink)
      : place_(std::move(place)), sink_(std::move(sink)) {}

  FileStatus Write(std::string_view bytes) override { return sink_->Write(bytes); }
  FileStatus WriteGathered(std::span<const std::string_view> pieces) override {
    return sink_->WriteGathered(pieces);
  }
  FileStatus Flush() override { return sink_->Flush(); }
  FileStatus Reserve() override { return sink_->Reserve(); }
  FileStatus Prepare() override { return sink_->Prepare(); }
  FileStatus TakePlace() override { return sink_->TakePlace(); }
  bool LeftItsOtherNames() const override { return sink_->LeftItsOtherNames(); }
  bool WritableOffThread() const override { return sink_->WritableOffThread(); }
  void Account(std::span<const std::string_view> pieces) override { sink_->Account(pieces); }
  FileStatus WriteAccounted(std::span<const std::string_view> pieces) override {
    return sink_->WriteAccounted(pieces);
  }
  FileStatus Close() override { return sink_->Close(); }

 private:
  TrustedName place_;  // declared first: closed after the sink
  std::unique_ptr<ByteSink> sink_;
};

}  // namespace platform
