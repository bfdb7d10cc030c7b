/*
 * Builds time-stamped lines and appends them to a file, or writes them to the console while no
 * file name is set. Setting the name or the node number works out the path again, and DoorLog uses
 * that stored path for each line. A non-empty off reason silences both destinations until a name
 * is set again.
 */
#include "runenv/door_log.h"

#include <array>
#include <string>

#include "platform/files/file_append.h"
#include "platform/files/file_system_name.h"
#include "platform/files/text_file_reader.h"
#include "platform/files/trusted_path.h"
#include "platform/pc/surface.h"
#include "util/date_time_text.h"
#include "util/text_routines.h"
#include "util/utf8.h"

namespace runenv {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void ActivityLog::SetLogFileName(std::string_view name) {
  logFileName_.Assign(KeptLogName(name));
  logOffReason_.clear();
  NameTheFile();
}

void ActivityLog::SetNodeNumber(std::uint8_t node) {
  nodeNumber_ = node;
  NameTheFile();
}

void ActivityLog::NameTheFile() {
  filePath_ = platform::FileSystemName(LogPathForNode(logFileName_.View(), nodeNumber_));
}

std::string_view KeptLogName(std::string_view configured) {
  if (!util::IsValidUtf8(configured)) return configured.substr(0, kLogNameLength);
  std::size_t end = 0;
  // The limit counts characters, not bytes: 60 two-byte characters keep all 120 bytes. The text is
  // valid UTF-8 here; the fallback of 1 keeps the loop moving in any case.
  for (std::size_t kept = 0; kept < kLogNameLength && end < configured.size(); ++kept) {
    char32_t codePoint = 0;
    end += util::Utf8Character(configured.substr(end), codePoint).value_or(1);
  }
  return configured.substr(0, end);
}

std::size_t LogNameLength(std::string_view configured) {
  if (!util::IsValidUtf8(configured)) return configured.size();
  std::size_t characters = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count as one
  // character.
  for (const char ch : configured) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return characters;
}

std::string LogPathForNode(std::string_view name, std::uint8_t node) {
  std::string path(name);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    if (path[i] == '*' && (path[i + 1] == 'N' || path[i + 1] == 'n')) {
      // Node 3 turns LOG*N.TXT into LOG3.TXT, without the leading zero of the line's stamp; a
      // later *N stays as it is.
      path.replace(i, 2, util::IntToText(node).View());
      break;
    }
  }
  return path;
}

// One reading for the date and the time, so that a line written at midnight is not dated the
// day before at 00:00.
std::string BuildLogLine(std::string_view text, std::uint8_t node, const util::ClockReading& now) {
  const util::CountedString today = util::TodayText(now);  // "MM-DD-YY"
  const int month = util::TextToInt(today.View().substr(0, 2));
  // Month 01 picks index 0, Jan; a number outside 1 to 12 gives an empty name rather than an index
  // outside the table.
  const std::string_view monthName =
      (month >= 1 && month <= 12) ? kMonthNames[static_cast<std::size_t>(month - 1)] : "";

  std::string line = "> ";
  line += today.View().substr(3, 2);
  line += '-';
  line += monthName;
  line += ' ';
  line += util::NowText(now, true, false).View();
  line += " RA";
  line += util::PadLeft(util::IntToText(node).View(), 2, '0').View();
  line += ' ';
  line += util::CountedString(text).View();
  return line;
}

void ActivityLog::DoorLog(std::string_view text) const {
  if (!logOffReason_.empty()) return;
  std::string line = BuildLogLine(text, nodeNumber_, machine_.SystemClock().Now());
  if (logFileName_.Empty()) {
    platform::Surface(machine_).WriteGlyphLine(line);
    return;
  }
  line += "\r\n";
  // The log never fails the run: a line it cannot take is lost.
  const platform::FileStatus appended = platform::AppendToFile(filePath_, line);
  // Only a refused link turns the log off; after other failures the next line is tried again. The
  // reason is mutable so that this const method can set it.
  if (!appended.Ok() && platform::IsRefusedLink(appended.Failure())) {
    logOffReason_ = appended.Failure().name;
  }
}

}  // namespace runenv
