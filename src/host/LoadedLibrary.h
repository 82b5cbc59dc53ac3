#pragma once
// A shared library loaded when it is first wanted, rather than linked: its functions looked up
// by name once. The library is never closed (its threads and exit handlers may run until the
// process ends).
#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace vyn {

// Loads `library` (its run-time name, as its development package links against) and fills
// `functions[i]` with the address of `names[i]`. Empty when every one was found; else why not:
// "not found" when the library is not there, "LIBRARY has no NAME" for a function it lacks.
std::string loadLibrary(const char* library, std::span<const char* const> names, std::span<void*> functions);

// Ends the program: `function` of `library` was called before the library was loaded, a fault
// of the program, not of the machine.
[[noreturn]] void calledBeforeLoading(const char* function, const char* library);

// The functions of a library (or of a family of libraries) once they were looked for: all of
// them found, or why not.
template <std::size_t Count>
struct LibraryBinding {
    bool loaded = false;
    std::string whyNot;
    std::array<void*, Count> functions{};

    // As the load functions answer: whether it loaded, and if not, why not into `why`.
    bool answer(std::string* why) const {
        if (!loaded && why) *why = whyNot;
        return loaded;
    }
    void* function(std::size_t index, const char* name, const char* library) const {
        if (!functions[index]) calledBeforeLoading(name, library);
        return functions[index];
    }
};

}  // namespace vyn
