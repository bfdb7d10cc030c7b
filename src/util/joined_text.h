#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace util {

// Texts joined when the program is compiled, so that a text kept in one place can be part of
// others that must stay constants: JoinedText<kA, kB>::kText is kA followed by kB.
template <const std::string_view&... Parts>
class JoinedText {
  static constexpr std::array<char, (Parts.size() + ... + 0)> Join() {
    std::array<char, (Parts.size() + ... + 0)> chars{};
    std::size_t at = 0;
    ((std::copy(Parts.begin(), Parts.end(), chars.begin() + at), at += Parts.size()), ...);
    return chars;
  }
  static constexpr auto kChars = Join();

 public:
  static constexpr std::string_view kText{kChars.data(), kChars.size()};
};

}  // namespace util
