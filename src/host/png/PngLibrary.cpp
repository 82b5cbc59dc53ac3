#include "host/png/PngLibrary.h"

#include <array>
#include <cstdio>
#include <exception>
#include <type_traits>

#include "host/LoadedLibrary.h"

namespace vyn::png {
namespace {

// The run-time name of the library whose header the program was built with.
constexpr const char* kLibraryName = "libpng16.so.16";
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library name above is that of libpng 1.6");

enum Function : std::size_t {
#define VYN_PNG_INDEX(result, name, parameters, arguments) name##_index,
    VYN_PNG_FUNCTIONS(VYN_PNG_INDEX)
#undef VYN_PNG_INDEX
    kFunctionCount
};

constexpr std::array<const char*, kFunctionCount> kNames = {
#define VYN_PNG_NAME(result, name, parameters, arguments) #name,
    VYN_PNG_FUNCTIONS(VYN_PNG_NAME)
#undef VYN_PNG_NAME
};

// Each signature above is libpng's own (checked without referring to libpng's symbols). A
// conversion, not sameness: clang counts a function's noreturn in its type (png_longjmp), and
// function pointers convert only where their parameters and results are the same.
#define VYN_PNG_SAME(result, name, parameters, arguments) \
    static_assert(std::is_convertible_v<decltype(&::name), result(*) parameters>, #name "'s signature differs from libpng's");
VYN_PNG_FUNCTIONS(VYN_PNG_SAME)
#undef VYN_PNG_SAME

struct Binding {
    bool loaded = false;
    std::string whyNot;
    std::array<void*, kFunctionCount> functions{};
};

Binding bind() {
    Binding b;
    b.whyNot = loadLibrary(kLibraryName, kNames, b.functions);
    b.loaded = b.whyNot.empty();
    return b;
}

Binding& binding() {
    static Binding b = bind();
    return b;
}

// Calling libpng before loadPng() succeeded is a fault of the program, not of the machine.
void* bound(Function f) {
    void* function = binding().functions[f];
    if (!function) {
        std::fprintf(stderr, "vyndemo: %s called while libpng is not loaded\n", kNames[f]);
        std::terminate();
    }
    return function;
}

}  // namespace

bool loadPng(std::string* whyNot) {
    const Binding& b = binding();
    if (!b.loaded && whyNot) *whyNot = b.whyNot;
    return b.loaded;
}

#define VYN_PNG_FORWARD(result, name, parameters, arguments)                              \
    result name parameters {                                                             \
        return reinterpret_cast<result(*) parameters>(bound(name##_index)) arguments;     \
    }
VYN_PNG_FUNCTIONS(VYN_PNG_FORWARD)
#undef VYN_PNG_FORWARD

}  // namespace vyn::png
