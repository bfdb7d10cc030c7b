#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/screen_buffer.h"

// An output of VIEW, as the pages of a screen pass it: told that the pages begin, handed each
// page's cells in turn, told of the end. One loop reads the pages (page_feed.h) and hands each
// to every output asked for, so that a stream is read once and one page is in hand at a time.
// An output is one file, its sink and its maker, listed in view_outputs.cpp.
namespace app {

// The screen an output shows, and how the files written beside it are named (views that
// outlive the outputs).
struct ShownScreen {
  std::string_view fileName;   // the screen file, as the file system names it
  std::string_view nameMark;   // after the name of each file written beside it ("-ascii")
  std::string_view boardName;  // the configuration's, as code page 437 text; empty without one
};

// The files an output has put in place in one step; each is named on standard output as it
// lands.
using LandedFiles = std::vector<std::string>;

// The number of pages of a file that can seek, counted when asked; nothing for a stream, whose
// pages are known only as they come.
using PagesAhead = std::function<std::optional<std::size_t>()>;

class PageSink {
 public:
  virtual ~PageSink() = default;
  // Before the first page. A name that cannot be written ends the run here, before any page.
  virtual void Begin(const PagesAhead& pagesAhead) { static_cast<void>(pagesAhead); }
  // The cells of each page in turn, numbered from 1.
  virtual LandedFiles Page(const platform::ScreenBuffer& page, std::size_t number) = 0;
  // After the last page.
  virtual LandedFiles End() = 0;
  // A line for standard error at the run's end, once the pages are written; empty for none.
  virtual std::string EndReport() const { return {}; }
};

// Each output's file declares its maker with this type before defining it, so that the
// definition matches the table's declaration.
using PageSinkMaker = std::unique_ptr<PageSink>(const ShownScreen& screen);

}  // namespace app
