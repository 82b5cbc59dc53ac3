#pragma once
// A process on whose file systems no file can be made unnamed (as on one without O_TMPFILE):
// what the outputs' named temporary files are tried in. A seccomp filter answers every
// openat() with O_TMPFILE with EOPNOTSUPP, for the process and every program it starts.

namespace vyn::test {

// In a child process only, after fork: true once the filter is in place. Async-signal-safe,
// so that StartedProgram's child may call it before it starts the program.
bool refuseUnnamedFiles();

// Whether this machine lets a process do that; tried in a child process.
bool canRefuseUnnamedFiles();

}  // namespace vyn::test
