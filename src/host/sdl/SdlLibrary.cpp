#include "host/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <exception>

#include "host/sdl/SdlFunctions.h"

namespace vyn::sdl {
namespace {

// The library's run-time name on Debian, the one its development package links against.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

enum Function : std::size_t {
#define VYN_SDL_INDEX(result, name, parameters, arguments) name##_index,
    VYN_SDL_FUNCTIONS(VYN_SDL_INDEX)
#undef VYN_SDL_INDEX
    kFunctionCount
};

constexpr std::array<const char*, kFunctionCount> kNames = {
#define VYN_SDL_NAME(result, name, parameters, arguments) #name,
    VYN_SDL_FUNCTIONS(VYN_SDL_NAME)
#undef VYN_SDL_NAME
};

struct Binding {
    bool loaded = false;
    std::string whyNot;
    std::array<void*, kFunctionCount> functions{};
};

Binding bind() {
    Binding b;
    // Never closed: SDL's threads and exit handlers may run until the process ends.
    void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        b.whyNot = std::string("SDL2 is not installed: ") + (error ? error : kLibraryName);
        return b;
    }
    for (std::size_t i = 0; i < kFunctionCount; ++i) {
        b.functions[i] = ::dlsym(library, kNames[i]);
        if (!b.functions[i]) {
            b.whyNot = std::string(kLibraryName) + " has no " + kNames[i];
            return b;
        }
    }
    b.loaded = true;
    return b;
}

Binding& binding() {
    static Binding b = bind();
    return b;
}

// Calling SDL before loadSdl() succeeded is a fault of the program, not of the machine.
void* bound(Function f) {
    void* function = binding().functions[f];
    if (!function) {
        std::fprintf(stderr, "vyndemo: %s called while SDL2 is not loaded\n", kNames[f]);
        std::terminate();
    }
    return function;
}

}  // namespace

bool loadSdl(std::string* whyNot) {
    const Binding& b = binding();
    if (!b.loaded && whyNot) *whyNot = b.whyNot;
    return b.loaded;
}

}  // namespace vyn::sdl

// SDL's functions as the rest of the program calls them, each passing on to the library's.
extern "C" {
#define VYN_SDL_FORWARD(result, name, parameters, arguments)                                              \
    result name parameters {                                                                              \
        return reinterpret_cast<result(*) parameters>(vyn::sdl::bound(vyn::sdl::name##_index)) arguments; \
    }
VYN_SDL_FUNCTIONS(VYN_SDL_FORWARD)
#undef VYN_SDL_FORWARD
}
