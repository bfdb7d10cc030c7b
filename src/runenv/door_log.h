#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc/machine.h"
#include "util/clock_reading.h"
#include "util/counted_string.h"

// The activity log: one time-stamped line per event, appended to the file that LogFileName
// names, or shown on the console when it is empty.
namespace runenv {

// Only the first 60 characters of the configured name are kept: the characters of a name that
// is valid UTF-8 (so that none is cut in half), the bytes of any other.
inline constexpr std::size_t kLogNameLength = 60;
using LogName = util::CountedString;
// The kept part of a configured name, and the name's length counted the same way.
std::string_view KeptLogName(std::string_view configured);
std::size_t LogNameLength(std::string_view configured);

// The file name with its first "*N" (either case) replaced by the node number.
std::string LogPathForNode(std::string_view name, std::uint8_t node);
// The log line for a text (up to 255 characters) on a node at a time, without its line end:
// "> 05-Jan 09:03:07 RA01 Started". With its 23-character stamp it may pass 255 characters.
std::string BuildLogLine(std::string_view text, std::uint8_t node, const util::ClockReading& now);

// The activity log of one run: its file name (empty until the configuration gives one), the
// node number, and whether it is off.
class ActivityLog {
 public:
  // The lines are stamped with the machine's clock; without a file they go to its console.
  explicit ActivityLog(platform::Machine& machine) : machine_(machine) {}

  const LogName& LogFileName() const { return logFileName_; }
  // Sets the name and turns the log on.
  void SetLogFileName(std::string_view name);
  // Turns the log off for the rest of the run (its name is a file the run reads or writes), for
  // the reason given; an empty text while it is on.
  void TurnLogOff(std::string reason) { logOffReason_ = std::move(reason); }
  const std::string& LogOffReason() const { return logOffReason_; }
  std::uint8_t NodeNumber() const { return nodeNumber_; }
  void SetNodeNumber(std::uint8_t node);

  // Appends the line; never fails towards the caller and never waits: a log that cannot take
  // the line at once (a pipe without a reader, a full disk) loses it. A log whose name is a
  // link that the rule for links refuses is off from then on, the refusal its reason.
  void DoorLog(std::string_view text) const;

 private:
  // The file that the name and the node give, as the file system sees it: turned into that
  // form once, as either is set, not for every line.
  void NameTheFile();

  platform::Machine& machine_;
  LogName logFileName_;
  std::string filePath_;
  mutable std::string logOffReason_;
  std::uint8_t nodeNumber_ = 1;
};

}  // namespace runenv
