#pragma once

// The signals that end the program, from outside (HUP, INT, QUIT, TERM, PIPE, ALRM, USR1, USR2,
// XCPU, VTALRM, PROF) or by a crash (SEGV, BUS, FPE, ILL, ABRT, TRAP, SYS), in one table. Each
// runs the restore hook (the terminal layer puts the terminal back through it), removes the
// registered temporary files, then ends the program by the signal as its default action would,
// so that the exit status and a crash's core dump stay as they were. A file-size limit (XFSZ) is
// ignored instead, so that the write that passes it fails and is reported as a disk write error.
// All state is fixed storage read by the handler without allocating.
#include <signal.h>

namespace platform::end_signals {

// Installs the handlers; a signal that the caller chose to ignore (nohup) stays ignored.
void Install();
// Gives every signal back the action it had before Install.
void Remove();

// The signals from outside (not the crash signals), the ones that may be held back while a file
// is rewritten in place.
sigset_t EndingSet();

// An async-signal-safe function run by the handler before the program ends; nullptr for none.
void SetRestoreHook(void (*hook)());

}  // namespace platform::end_signals
