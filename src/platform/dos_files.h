#pragma once

// Files as the program sees them: DOS text files read line by line, files written whole and
// put in place of the old ones, an activity log appended to, and DOS error numbers for every
// failure. Errors end the program with a platform::RunError.
#include "platform/byte_reader.h"
#include "platform/byte_sink.h"
#include "platform/current_directory.h"
#include "platform/dos_errors.h"
#include "platform/file_append.h"
#include "platform/file_checks.h"
#include "platform/file_identity.h"
#include "platform/file_replace.h"
#include "platform/file_system_name.h"
#include "platform/folder_turn.h"
#include "platform/name_lookup.h"
#include "platform/own_streams.h"
#include "platform/path_text.h"
#include "platform/text_file_reader.h"
#include "platform/whole_file.h"
