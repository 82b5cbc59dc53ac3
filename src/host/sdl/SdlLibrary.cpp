#include "host/sdl/SdlLibrary.h"

#include <array>

#include "host/LoadedLibrary.h"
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

using Binding = LibraryBinding<kFunctionCount>;

Binding bind() {
    Binding b;
    const std::string why = loadLibrary(kLibraryName, kNames, b.functions);
    b.loaded = why.empty();
    if (!b.loaded) b.whyNot = why == "not found" ? std::string("SDL2 is not installed: ") + kLibraryName + " not found" : why;
    return b;
}

const Binding& binding() {
    static const Binding b = bind();
    return b;
}

void* bound(Function f) { return binding().function(f, kNames[f], "SDL2"); }

}  // namespace

bool loadSdl(std::string* whyNot) { return binding().answer(whyNot); }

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
