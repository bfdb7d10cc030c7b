#pragma once

#include <string>
#include <vector>

// The words the command line knows. A word it does not know changes nothing of what a run does
// (event scripts rely on that); the run only says so on standard error.
namespace app {

// One line naming the first word of the command line that the program does not know, and where
// the words are listed; empty when it knows them all. VIEW's own words are VIEW's to judge.
std::string UnknownWordNotice(const std::vector<std::string>& parameters);

}  // namespace app
