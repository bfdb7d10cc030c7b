#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace util {

// A text of 0 to MaxLength code page 437 bytes with its length, kept in place (no heap).
// Assigning a longer value cuts it to the declared maximum.
template <std::size_t MaxLength>
class BasicCountedString {
  static_assert(MaxLength >= 1 && MaxLength <= 255, "a counted string holds at most 255 bytes");

 public:
  static constexpr std::size_t kMaxLength = MaxLength;

  constexpr BasicCountedString() = default;
  constexpr BasicCountedString(std::string_view text) { Assign(text); }  // NOLINT: texts convert
  constexpr BasicCountedString(const char* text) : BasicCountedString(std::string_view(text)) {}
  template <std::size_t Other>
  constexpr BasicCountedString(const BasicCountedString<Other>& other) {  // NOLINT
    Assign(other.View());
  }

  constexpr void Assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), MaxLength));
    std::copy_n(text.data(), length_, bytes_.data());
  }

  // The text that `fill` puts in place: it gets the storage and the room, and returns how many
  // bytes it wrote (at most the room). Spares a reader a copy through a buffer of its own.
  template <typename Fill>
  constexpr void AssignInPlace(Fill fill) {
    length_ =
        static_cast<std::uint8_t>(std::min<std::size_t>(fill(bytes_.data(), MaxLength), MaxLength));
  }

  constexpr std::string_view View() const { return {bytes_.data(), length_}; }
  constexpr std::size_t Length() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  // Byte at a 0-based index, as an unsigned code.
  constexpr std::uint8_t operator[](std::size_t index) const {
    return static_cast<std::uint8_t>(bytes_[index]);
  }

  // Appends what fits; the rest is cut.
  constexpr BasicCountedString& operator+=(std::string_view text) {
    const std::size_t room = MaxLength - length_;
    const std::size_t taken = std::min(room, text.size());
    std::copy_n(text.data(), taken, bytes_.data() + length_);
    length_ = static_cast<std::uint8_t>(length_ + taken);
    return *this;
  }
  constexpr BasicCountedString& operator+=(char ch) { return *this += std::string_view(&ch, 1); }

  template <std::size_t Other>
  constexpr bool operator==(const BasicCountedString<Other>& other) const {
    return View() == other.View();
  }
  constexpr bool operator==(std::string_view other) const { return View() == other; }
  constexpr bool operator==(const char* other) const { return View() == std::string_view(other); }

 private:
  std::array<char, MaxLength> bytes_{};
  std::uint8_t length_ = 0;
};

using CountedString = BasicCountedString<255>;

template <std::size_t N>
inline CountedString operator+(const BasicCountedString<N>& left, std::string_view right) {
  CountedString joined(left);
  joined += right;
  return joined;
}

}  // namespace util
