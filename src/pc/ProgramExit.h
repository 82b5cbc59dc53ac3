#pragma once
// The ways a run ends from deep inside the program, and the exit codes they become. They
// unwind to main, so that every host gives back the terminal (and finishes its files) on the
// way out.
#include <stdexcept>
#include <string>

namespace vyn {

// The program's exit codes, all of them.
enum class ExitCode : int {
    ok = 0,            // the demo ended (Esc in the closing, Q in a timed wait), or the script was used up
    runtimeError = 1,  // a console service met a misuse ("Illegal function call"), the machine refused, or a
                       // PC program refused what it was given (PanelSight, a file that is no music test)
    badInput = 2,      // a bad command line or script, an output that cannot be written
    gaveUp = 3,        // a waitfor that never saw its text, a child that never ended
    hungUp = 129,      // 128 + SIGHUP
    interrupted = 130,  // Ctrl-C, SIGINT, the window closed
    terminated = 143,  // 128 + SIGTERM
};

inline int exitStatus(ExitCode code) { return static_cast<int>(code); }

// The program ended itself (EndProgram), or the user interrupted it.
struct ProgramEnded {
    ExitCode exitCode;
};

// A console service met a misuse it cannot serve: "Illegal function call", "Out of DATA", ...
struct RuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The host stopped the program: a headless script was used up, an output failed, or a safety
// limit was reached.
struct RunStopped {
    ExitCode exitCode;
    std::string message;  // for standard error, without the program's name; empty for a normal end
};

}  // namespace vyn
