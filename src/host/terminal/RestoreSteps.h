#pragma once
// The steps that give the terminal back, kept in the order they were taken: an undo list. It
// is plain data in static storage (escape sequences that are string literals, and the saved
// terminal modes), so that the path of a fatal signal, an abort or an uncaught exception can
// run it as well as the normal way out. A process has one terminal, so there is one list.
#include <termios.h>

namespace vyn::terminal::restore {

// The terminal was changed; writing `undo` (a string literal) to `fd` changes it back.
void pushEscape(int fd, const char* undo);
// The terminal modes of `fd` were changed; `saved` are the ones to put back.
void pushModes(int fd, const termios& saved);
// Runs every step, the last taken first, and forgets them. Async-signal-safe.
void runAll();
bool empty();

// From now on a fatal signal (SIGSEGV, SIGABRT, SIGQUIT, ...) or std::terminate runs the steps
// before the process dies the way it would have. Idempotent.
void installFatalPath();

}  // namespace vyn::terminal::restore
