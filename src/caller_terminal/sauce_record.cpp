/*
 * Both functions find the record by counting back from the end of the bytes given, so these must
 * reach the end of the file, and both check size and id before they read a field.
 */
#include "caller_terminal/sauce_record.h"

#include <cstdint>

namespace caller {
namespace {

constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::size_t kDataTypeOffset = 94;
constexpr std::size_t kFlagsOffset = 105;
constexpr std::uint8_t kCharacterData = 1;
constexpr std::uint8_t kBinaryTextData = 5;
constexpr std::uint8_t kIceColorsFlag = 0x01;
constexpr std::size_t kCommentLinesOffset = 104;
constexpr std::string_view kCommentId = "COMNT";
constexpr std::size_t kCommentLineSize = 64;

}  // namespace

std::size_t SauceLength(std::string_view fileTail) {
  if (fileTail.size() < kSauceRecordSize) return 0;
  const std::size_t recordStart = fileTail.size() - kSauceRecordSize;
  if (!fileTail.substr(recordStart).starts_with(kSauceId)) return 0;
  // Two comment lines give 5 + 2 * 64 = 133 bytes, 261 with the record. The cast keeps counts
  // above 127 from turning negative where char is signed.
  const std::size_t commentLength =
      kCommentId.size() +
      kCommentLineSize * static_cast<std::uint8_t>(fileTail[recordStart + kCommentLinesOffset]);
  // Comment lines that the record counts belong to it only where their block is.
  if (commentLength > kCommentId.size() && commentLength <= recordStart &&
      fileTail.substr(recordStart - commentLength).starts_with(kCommentId)) {
    return kSauceRecordSize + commentLength;
  }
  // A count of 0, a tail too short for the counted lines or a missing block id all end here: the
  // record alone is cut off.
  return kSauceRecordSize;
}

bool SauceAsksForIceColors(std::string_view fileTail) {
  if (fileTail.size() < kSauceRecordSize) return false;
  const std::string_view record = fileTail.substr(fileTail.size() - kSauceRecordSize);
  if (!record.starts_with(kSauceId)) return false;
  const auto dataType = static_cast<std::uint8_t>(record[kDataTypeOffset]);
  const auto flags = static_cast<std::uint8_t>(record[kFlagsOffset]);
  // Only the lowest flag bit decides: flags of 3 ask for iCE colours, flags of 2 do not.
  return (dataType == kCharacterData || dataType == kBinaryTextData) &&
         (flags & kIceColorsFlag) != 0;
}

}  // namespace caller
