#pragma once
// The ways a run ends from deep inside the program. They unwind to main, so that every host
// gives back the terminal (and finishes its files) on the way out.
#include <stdexcept>
#include <string>

namespace vyn {

// The program ended itself (EndProgram), or the user interrupted it; carries the exit code.
struct ProgramEnded {
    int exitCode;
};

// A console service met a misuse it cannot serve: "Illegal function call", "Out of DATA", ...
struct RuntimeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The host stopped the program: a headless script was used up, or a safety limit was reached.
struct RunStopped {
    int exitCode;
    std::string message;  // empty when the stop is the normal end of a script
};

}  // namespace vyn
