#include "app/check/config_check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "app/model/color_to_ansi.h"
#include "app/model/file_roles.h"
#include "platform/files/file_checks.h"
#include "platform/files/file_system_name.h"
#include "platform/files/own_streams.h"
#include "platform/files/path_text.h"
#include "platform/files/run_error.h"
#include "platform/files/trusted_path.h"
#include "runenv/door_log.h"
#include "util/utf8.h"

namespace app {
namespace {

struct NamedLine {
  ConfigLine line;
  std::string_view what;
};
constexpr std::array<NamedLine, 2> kColorLines{
    {{ConfigLine::kTextColor, "text"}, {ConfigLine::kSubjectColor, "subject"}}};
constexpr std::array<NamedLine, 3> kNameLines{{{ConfigLine::kAnsiOutput, "ANSI screen"},
                                               {ConfigLine::kAsciiOutput, "ASCII screen"},
                                               {ConfigLine::kLogFile, "activity log"}}};

// What a name that cannot be written costs: the log's lines, or CREATE's run, which ends with
// the error.
std::string WhatAFailureCosts(bool isLog, platform::DosError error) {
  return isLog ? ": log lines are lost"
               : ": CREATE stops with " + platform::RunTimeErrorText(error);
}

// What CREATE meets with a screen or log name on this system, where it fails or writes another
// name than the one configured. A writable screen in a folder this user may not write is fine:
// it is written in place.
std::optional<std::string> WhatCreateMeets(const NewsConfig& config, ConfigLine line,
                                           std::uint8_t node) {
  const bool isLog = line == ConfigLine::kLogFile;
  // Shown as the editor shows it; looked up as the file system sees it.
  const std::string_view configured = config.Line(line).View();
  const std::string shown =
      isLog ? runenv::LogPathForNode(configured.substr(0, runenv::kLogNameLength), node)
            : std::string(configured);
  const std::string name = platform::FileSystemName(shown);
  if (name.empty() || platform::OwnStreamDescriptor(name)) return std::nullopt;
  const std::string stops = WhatAFailureCosts(isLog, platform::DosError::kAccessDenied);
  if (const auto nul = shown.find('\0'); nul != std::string::npos) {
    return "the name holds a NUL byte: the file made is named \"" + shown.substr(0, nul) + "\"";
  }
  // A link that the rule for links refuses stops CREATE as it stops reading and writing.
  if (const auto place = platform::ResolveTrusted(name, platform::FileOperation::kCreate);
      !place.Ok() && platform::IsRefusedLink(place.Failure())) {
    return place.Failure().name + stops;
  }
  const std::string target = platform::ResolveLinks(name);
  const platform::FileResult<platform::WriteTarget> there =
      platform::LookAtWriteTarget(target, true);
  if (!there.Ok()) {
    if (there.Failure().systemError == ENAMETOOLONG) {
      return "\"" + shown + "\" is too long a name for the system (" + std::to_string(name.size()) +
             " bytes in UTF-8)" + WhatAFailureCosts(isLog, platform::DosError::kPathNotFound);
    }
    const std::string folder = platform::DirectoryOf(target);
    if (there.Failure().Absent() && platform::FolderOfNameExists(target) &&
        !platform::FolderTakesNewFiles(target)) {
      return "the folder \"" + folder + "\" cannot take a new file from this user" + stops;
    }
    return std::nullopt;
  }
  if (there.Value().isFolder) {
    return "\"" + shown + "\" is a folder" + stops;
  }
  if (there.Value().isRegular && !there.Value().writable) {
    return "\"" + shown + "\" cannot be written by this user" + stops;
  }
  return std::nullopt;
}

// The bytes of the first `characters` complete UTF-8 characters (fewer where the bytes end, or
// end inside a character), and how many characters that is.
std::pair<std::size_t, std::size_t> Utf8Prefix(std::string_view bytes, std::size_t characters) {
  std::size_t end = 0;
  std::size_t taken = 0;
  char32_t codePoint = 0;
  for (; taken < characters && end < bytes.size(); ++taken) {
    if (static_cast<unsigned char>(bytes[end]) < 0x80) {
      ++end;
      continue;
    }
    const auto length = util::Utf8Character(bytes.substr(end), codePoint);
    if (!length) break;
    end += *length;
  }
  return {end, taken};
}

// The column of the first character that the reader drops from a line, counted as the line is
// written.
std::size_t FirstDroppedColumn(std::string_view kept, const ConfigLineExtent& extent) {
  return 1 + (extent.utf8 ? Utf8Prefix(kept, kept.size()).second : kept.size());
}

// The reader keeps a line's first 255 bytes. A screen name cut so is always another name. A log
// name keeps at most its first 60 characters anyway, and changes only where the cut changes how
// the kept bytes are read (a UTF-8 character split at byte 255 makes them code page 437, or the
// bytes that made the line code page 437 are the ones dropped).
std::optional<CheckFinding> CutName(const NewsConfig& config, const NamedLine& name,
                                    const ConfigLineExtent& extent, std::string_view fileName) {
  const std::string_view kept = config.Line(name.line).View();
  if (extent.bytes <= kept.size()) return std::nullopt;
  std::string used(kept);
  if (name.line == ConfigLine::kLogFile) {
    const std::string_view meant = kept.substr(
        0, extent.utf8 ? Utf8Prefix(kept, runenv::kLogNameLength).first : runenv::kLogNameLength);
    used = std::string(runenv::KeptLogName(kept));
    if (platform::FileSystemName(used) == platform::FileSystemName(meant)) return std::nullopt;
  }
  return CheckFinding{std::string(fileName), static_cast<int>(name.line),
                      static_cast<std::int64_t>(FirstDroppedColumn(kept, extent)),
                      std::string(name.what) + " name of " + std::to_string(extent.bytes) +
                          " bytes: only its first " + std::to_string(kept.size()) +
                          " are read, so CREATE uses \"" + used + "\""};
}

// Lines 6 to 10 are kept as read, so a CONFIG save writes back only the part that was read.
std::optional<CheckFinding> CutByASave(const NewsConfig& config, ConfigLine line,
                                       const ConfigLineExtent& extent, std::string_view fileName) {
  const std::string_view kept = config.Line(line).View();
  if (extent.bytes <= kept.size()) return std::nullopt;
  return CheckFinding{std::string(fileName), static_cast<int>(line),
                      static_cast<std::int64_t>(FirstDroppedColumn(kept, extent)),
                      "line of " + std::to_string(extent.bytes) + " bytes: only its first " +
                          std::to_string(kept.size()) +
                          " are read, so a CONFIG save cuts it there"};
}

}  // namespace

std::vector<CheckFinding> ConfigNotes(const NewsConfig& config, std::string_view fileName) {
  struct EmptyName {
    ConfigLine line;
    std::string_view note;
  };
  static constexpr std::array<EmptyName, 3> kEmptyNames{{
      {ConfigLine::kAnsiOutput,
       "the ANSI screen name is empty: CREATE writes that screen to "
       "standard output"},
      {ConfigLine::kAsciiOutput,
       "the ASCII screen name is empty: CREATE writes that screen to "
       "standard output"},
      {ConfigLine::kLogFile, "the activity log name is empty: the log lines go to the console"},
  }};
  std::vector<CheckFinding> notes;
  for (const EmptyName& name : kEmptyNames) {
    if (!config.Line(name.line).View().empty()) continue;
    notes.push_back(
        {std::string(fileName), static_cast<int>(name.line), 1, "note: " + std::string(name.note)});
  }
  return notes;
}

std::vector<CheckFinding> CheckConfigLines(const NewsConfig& config, std::string_view fileName,
                                           const ConfigLineExtents& extents, std::uint8_t node) {
  std::vector<CheckFinding> findings;
  const auto add = [&](ConfigLine line, std::size_t column, std::string message) {
    findings.push_back({std::string(fileName), static_cast<int>(line), static_cast<int>(column),
                        std::move(message)});
  };
  for (const NamedLine& color : kColorLines) {
    const std::string_view text = config.Line(color.line).View();
    if (!ColorToAnsi(text).empty()) continue;
    add(color.line, 1,
        std::string(color.what) + " colour \"" + std::string(text) +
            "\" is not 1 to 15: no colour sequence is written, so it shows in light grey");
  }
  for (const NamedLine& name : kNameLines) {
    std::string path(config.Line(name.line).View());
    if (name.line == ConfigLine::kLogFile) {
      path = runenv::LogPathForNode(runenv::KeptLogName(path), 1);
    }
    if (path.empty() || platform::FolderOfNameExists(platform::FileSystemName(path))) continue;
    add(name.line, 1,
        "the folder of the " + std::string(name.what) + " file \"" +
            path.substr(0, path.rfind('/')) + "\" does not exist" +
            WhatAFailureCosts(name.line == ConfigLine::kLogFile,
                              platform::DosError::kPathNotFound));
  }
  for (const NamedLine& name : kNameLines) {
    const auto extent = extents[static_cast<std::size_t>(static_cast<int>(name.line) - 1)];
    if (auto cut = CutName(config, name, extent, fileName)) findings.push_back(std::move(*cut));
  }
  for (const NamedLine& name : kNameLines) {
    if (const auto problem = WhatCreateMeets(config, name.line, node)) add(name.line, 1, *problem);
  }
  for (int line = static_cast<int>(ConfigLine::kBbsName); line <= kConfigLines; ++line) {
    const auto extent = extents[static_cast<std::size_t>(line - 1)];
    if (auto cut = CutByASave(config, static_cast<ConfigLine>(line), extent, fileName)) {
      findings.push_back(std::move(*cut));
    }
  }
  const ScreenFiles screens = ScreenFileNames(config);
  for (const FileClash& clash : ScreenClashes(screens, true, true)) {
    add(clash.line, 1, clash.Text() + WhatAFailureCosts(false, platform::DosError::kAccessDenied));
  }
  if (const auto clash = LogClash(config, screens, node)) {
    add(clash->line, 1,
        clash->Text() + ": the log is off for every run and CREATE stops with " +
            platform::RunTimeErrorText(platform::DosError::kAccessDenied));
  }
  const std::string_view logName = config.LogFile().View();
  if (runenv::LogNameLength(logName) > runenv::kLogNameLength) {
    add(ConfigLine::kLogFile, runenv::kLogNameLength + 1,
        "log file name of " + std::to_string(runenv::LogNameLength(logName)) +
            " characters: only the first " + std::to_string(runenv::kLogNameLength) +
            " are used (\"" + std::string(runenv::KeptLogName(logName)) + "\")");
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace app
