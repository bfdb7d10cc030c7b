#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The line ends of both screen files and the joining of a screen's fixed lines.
namespace app {

inline constexpr std::string_view kLineEnd = "\r\n";

// One line of a screen file given as the pieces it is made of.
using LinePieces = std::initializer_list<std::string_view>;

// Each line's pieces one after the other, and CR LF after every line.
std::string JoinLines(std::initializer_list<LinePieces> lines);

}  // namespace app
