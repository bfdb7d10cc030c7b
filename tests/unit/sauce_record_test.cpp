/*
 * Checks how a SAUCE record is recognised at the very end of a screen's bytes, whether it asks for
 * iCE colours, and how many bytes it takes up with its comments. Both tests build their input with
 * Record and then spoil one thing at a time: the position, the version, the size or the comment
 * block.
 */
#include "caller_terminal/sauce_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Byte 104, the number of comment lines, keeps the blank's value 32 unless a test sets it. With no
// comment block in front, such a record still counts as 128 bytes.
std::string Record(std::uint8_t dataType, std::uint8_t flags) {
  std::string record = "SAUCE00";
  record.resize(caller::kSauceRecordSize, ' ');
  record[94] = static_cast<char>(dataType);
  record[105] = static_cast<char>(flags);
  return record;
}

TEST(SauceRecord, OnlyTheLastBytesOfAScreenAskForIceColours) {
  struct Case {
    const char* what;
    std::string tail;
    bool ice;
  };
  // The flag is bit 0: 0x12 lacks it, 0x13 has it. It counts for data types 1 and 5, not for 2.
  const std::vector<Case> cases{
      {"a character screen with the flag", "art\x1a" + Record(1, 0x01), true},
      {"binary text with the flag", Record(5, 0x01), true},
      {"other flags only", Record(1, 0x12), false},
      {"the flag among others", Record(1, 0x13), true},
      {"a bitmap's record", Record(2, 0x01), false},
      {"not at the end", Record(1, 0x01) + "x", false},
      {"another version", "SAUCE01" + Record(1, 0x01).substr(7), false},
      {"too short", Record(1, 0x01).substr(1), false},
      {"nothing", "", false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(caller::SauceAsksForIceColors(test.tail), test.ice) << test.what;
  }
}

TEST(SauceRecord, ItsLengthWithItsCommentBlock) {
  struct Case {
    const char* what;
    std::string tail;
    std::size_t length;
  };
  std::string twoComments = Record(1, 0);
  twoComments[104] = 2;
  // Two comment lines take 5 bytes for "COMNT" and 2 * 64 for the text, 133 in all. The block
  // counts only if it fits before the record and starts with that marker.
  const std::vector<Case> cases{
      {"a record", "art" + Record(1, 0), 128},
      {"any data type", Record(2, 0), 128},
      {"two comment lines", "art" + std::string("COMNT") + std::string(128, 'c') + twoComments,
       128 + 5 + 128},
      {"comment lines without their block", "art" + std::string(133, 'c') + twoComments, 128},
      {"comment lines past the start", std::string("COMNT") + twoComments, 128},
      {"not at the end", Record(1, 0) + "x", 0},
      {"another version", "SAUCE01" + Record(1, 0).substr(7), 0},
      {"too short", Record(1, 0).substr(1), 0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(caller::SauceLength(test.tail), test.length) << test.what;
  }
}

}  // namespace
