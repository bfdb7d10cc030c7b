#pragma once

#include <cstdlib>

namespace testkit {

// A property every fuzz target checks: when it does not hold, the target stops as a crash, so
// that libFuzzer keeps the input that showed it.
inline void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace testkit
