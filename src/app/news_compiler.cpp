#include "app/news_compiler.h"

namespace app {

void CompileNews() {}

}  // namespace app
