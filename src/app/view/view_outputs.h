#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/view/page_sink.h"

namespace app {

// A way of writing a screen's pages, asked for by its word after VIEW (in any case).
struct ViewOutput {
  std::string_view word;    // "-PNG"
  std::string_view format;  // named in the refusal where this build leaves the output out
  PageSinkMaker* make;      // nothing where this build leaves the output out
};

// True for an output's word, in any case.
bool IsOutputWord(std::string_view word);

// The outputs the words ask for, each once, in the order each is handed a page.
std::vector<const ViewOutput*> AskedOutputs(const std::vector<std::string>& words);

// Plain text on standard output, a form feed line between pages: what VIEW writes when no
// output is asked for and there is no terminal to page on.
PageSinkMaker MakePlainTextPages;

}  // namespace app
