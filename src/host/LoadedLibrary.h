#pragma once
// A shared library loaded when it is first wanted, rather than linked: its functions looked up
// by name once. The library is never closed (its threads and exit handlers may run until the
// process ends).
#include <span>
#include <string>

namespace vyn {

// Loads `library` (its run-time name, as its development package links against) and fills
// `functions[i]` with the address of `names[i]`. Empty when every one was found; else why not:
// "not found" when the library is not there, "LIBRARY has no NAME" for a function it lacks.
std::string loadLibrary(const char* library, std::span<const char* const> names, std::span<void*> functions);

}  // namespace vyn
