#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testkit {

// A table case's own name as its parameterised test's name, so that the names stay the same from
// run to run: pass CaseName<Case> to INSTANTIATE_TEST_SUITE_P for a case with a `name` member.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace testkit
