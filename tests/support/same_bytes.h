#pragma once

#include <gtest/gtest.h>

#include <string_view>

namespace testkit {

// Compares two byte strings that may be large (whole screens of many pages): on a difference it
// reports both sizes, the first differing offset and a few bytes around it, never the whole
// text. Use as EXPECT_TRUE(SameBytes(actual, expected)).
::testing::AssertionResult SameBytes(std::string_view actual, std::string_view expected);

}  // namespace testkit
