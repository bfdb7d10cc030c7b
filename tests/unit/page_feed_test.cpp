#include "app/view/page_feed.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/view/view_outputs.h"
#include "caller_terminal/screen_pages.h"
#include "scratch_directory.h"

namespace {

using testkit::ScratchDirectory;

// An output that writes down what it is told, and what the pages ahead were at its start.
class RecordingSink final : public app::PageSink {
 public:
  RecordingSink(std::string name, std::vector<std::string>& log, bool asksAhead = false)
      : name_(std::move(name)), log_(log), asksAhead_(asksAhead) {}

  void Begin(const app::PagesAhead& pagesAhead) override {
    std::string line = name_ + " begins";
    if (asksAhead_) {
      const auto pages = pagesAhead();
      line += pages ? " with " + std::to_string(*pages) + " pages ahead" : " with none known";
    }
    log_.push_back(line);
  }
  app::LandedFiles Page(const platform::ScreenBuffer& page, std::size_t number) override {
    // The first word of the page's text names it ("one", "two", ...).
    const std::string text = caller::PageText(page);
    log_.push_back(name_ + " page " + std::to_string(number) + " " +
                   text.substr(0, text.find_first_of(" \r\n")));
    return {};
  }
  app::LandedFiles End() override {
    log_.push_back(name_ + " ends");
    return {};
  }
  std::string EndReport() const override { return name_ == "quiet" ? "" : name_ + " reports"; }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool asksAhead_;
};

constexpr char kThreePages[] = "\x1b[2Jone\x1b[2Jtwo\fthree";

std::string WriteScreen(const ScratchDirectory& scratch) {
  const std::string path = (scratch / "three.ans").string();
  std::ofstream(path, std::ios::binary) << kThreePages;
  return path;
}

// Every output is told of the start, then each page in turn, then the end, in its place among
// the outputs; counting the pages ahead leaves every page still to be read.
TEST(PageFeed, EachPageGoesToEveryOutputInTurnBetweenStartAndEnd) {
  ScratchDirectory scratch;
  caller::ScreenPageStream stream(WriteScreen(scratch), caller::ScreenPageRules(0));
  std::vector<std::string> log;
  std::vector<std::unique_ptr<app::PageSink>> outputs;
  outputs.push_back(std::make_unique<RecordingSink>("first", log));
  outputs.push_back(std::make_unique<RecordingSink>("second", log, true));
  outputs.push_back(std::make_unique<RecordingSink>("quiet", log));

  const runenv::CommandOutcome outcome = app::FeedPages(stream, outputs);

  EXPECT_EQ(
      log, (std::vector<std::string>{
               "first begins", "second begins with 3 pages ahead", "quiet begins",
               "first page 1 one", "second page 1 one", "quiet page 1 one", "first page 2 two",
               "second page 2 two", "quiet page 2 two", "first page 3 three", "second page 3 three",
               "quiet page 3 three", "first ends", "second ends", "quiet ends"}));
  EXPECT_EQ(outcome.exitCode, runenv::ExitCode::kDone);
  EXPECT_EQ(outcome.report, "first reports\nsecond reports");
}

// A stream's pages are known only as they come.
TEST(PageFeed, AStreamHasNoPagesAhead) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const std::string bytes = kThreePages;
  ASSERT_EQ(write(pipeEnds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(pipeEnds[1]);
  caller::ScreenPageStream stream("/dev/fd/" + std::to_string(pipeEnds[0]),
                                  caller::ScreenPageRules(0));
  std::vector<std::string> log;
  std::vector<std::unique_ptr<app::PageSink>> outputs;
  outputs.push_back(std::make_unique<RecordingSink>("quiet", log, true));
  app::FeedPages(stream, outputs);
  close(pipeEnds[0]);
  EXPECT_EQ(log,
            (std::vector<std::string>{"quiet begins with none known", "quiet page 1 one",
                                      "quiet page 2 two", "quiet page 3 three", "quiet ends"}));
}

// The outputs come in the table's order, each once, whatever the words' order and case; other
// words ask for none.
TEST(ViewOutputs, WordsAskForEachOutputOnceInTheTablesOrder) {
  const auto words = [](const std::vector<const app::ViewOutput*>& outputs) {
    std::vector<std::string_view> seen;
    for (const app::ViewOutput* output : outputs) seen.push_back(output->word);
    return seen;
  };
  EXPECT_EQ(words(app::AskedOutputs({"-png", "NEWS.ANS", "-Html", "-PNG"})),
            (std::vector<std::string_view>{"-HTML", "-PNG"}));
  EXPECT_EQ(words(app::AskedOutputs({"-ASC", "PNG", "-PNGS", "HTML"})),
            std::vector<std::string_view>{});
  EXPECT_TRUE(app::IsOutputWord("-hTmL"));
  EXPECT_FALSE(app::IsOutputWord("-ASC"));
}

}  // namespace
