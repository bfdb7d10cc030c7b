#include "platform/files/write_back_starter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using platform::WriteBackStarter;

// Far longer than any wait can take on a busy machine; a test that reaches it has failed.
constexpr auto kNever = std::chrono::seconds(20);

// A start that counts its calls; the first tells when it begins and waits for leave to go on.
struct HeldStart {
  std::atomic<int> calls = 0;
  std::promise<std::thread::id> begun;
  std::promise<void> leave;
  std::shared_future<void> left = leave.get_future().share();

  void operator()() {
    if (calls++ > 0) return;
    begun.set_value(std::this_thread::get_id());
    (void)left.wait_for(kNever);
  }
};

TEST(WriteBackStarter, ARequestIsCarriedOutWhileTheWriterGoesOn) {
  HeldStart start;
  std::future<std::thread::id> begun = start.begun.get_future();
  {
    WriteBackStarter starter([&start] { start(); });
    starter.Request();  // returns while the start waits
    ASSERT_EQ(begun.wait_for(kNever), std::future_status::ready);
    EXPECT_NE(begun.get(), std::this_thread::get_id());
    start.leave.set_value();
  }
  EXPECT_EQ(start.calls, 1);
}

// Requests made while one is carried out are one more; the end waits for it and for the one
// under way.
TEST(WriteBackStarter, RequestsThatWaitAreTakenTogether) {
  HeldStart start;
  std::future<std::thread::id> begun = start.begun.get_future();
  {
    WriteBackStarter starter([&start] { start(); });
    starter.Request();
    ASSERT_EQ(begun.wait_for(kNever), std::future_status::ready);
    for (int request = 0; request < 5; ++request) starter.Request();
    start.leave.set_value();
  }
  EXPECT_EQ(start.calls, 2);
}

TEST(WriteBackStarter, NoRequestNoStart) {
  std::atomic<int> calls = 0;
  {
    WriteBackStarter starter([&calls] { ++calls; });
  }
  EXPECT_EQ(calls, 0);
}

}  // namespace
