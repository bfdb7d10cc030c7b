#include "app/view/view_outputs.h"

#include <algorithm>

#include "util/text_routines.h"

namespace app {

// Each output's own file defines its maker.
PageSinkMaker MakeWebPageFile;
PageSinkMaker MakePagePictures;

namespace {

// page_pictures.cpp is built only with libpng; without it -PNG is refused.
#ifdef TIDEWELL_HAS_PNG
constexpr PageSinkMaker* kPictureMaker = &MakePagePictures;
#else
constexpr PageSinkMaker* kPictureMaker = nullptr;
#endif

// The web page takes each page before its picture does, and lands after the last picture.
constexpr ViewOutput kOutputs[] = {
    {"-HTML", "HTML", &MakeWebPageFile},
    {"-PNG", "PNG", kPictureMaker},
};

bool IsWordOf(const ViewOutput& output, std::string_view word) {
  return util::UpperText(word) == output.word;
}

}  // namespace

bool IsOutputWord(std::string_view word) {
  return std::ranges::any_of(kOutputs,
                             [word](const ViewOutput& output) { return IsWordOf(output, word); });
}

std::vector<const ViewOutput*> AskedOutputs(const std::vector<std::string>& words) {
  std::vector<const ViewOutput*> asked;
  for (const ViewOutput& output : kOutputs) {
    if (std::ranges::any_of(
            words, [&output](const std::string& word) { return IsWordOf(output, word); })) {
      asked.push_back(&output);
    }
  }
  return asked;
}

}  // namespace app
