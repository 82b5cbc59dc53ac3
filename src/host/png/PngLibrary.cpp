#include "host/png/PngLibrary.h"

#include <array>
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

using Binding = LibraryBinding<kFunctionCount>;

Binding bind() {
    Binding b;
    b.whyNot = loadLibrary(kLibraryName, kNames, b.functions);
    b.loaded = b.whyNot.empty();
    return b;
}

const Binding& binding() {
    static const Binding b = bind();
    return b;
}

void* bound(Function f) { return binding().function(f, kNames[f], "libpng"); }

}  // namespace

bool loadPng(std::string* whyNot) { return binding().answer(whyNot); }

#define VYN_PNG_FORWARD(result, name, parameters, arguments)                              \
    result name parameters {                                                             \
        return reinterpret_cast<result(*) parameters>(bound(name##_index)) arguments;     \
    }
VYN_PNG_FUNCTIONS(VYN_PNG_FORWARD)
#undef VYN_PNG_FORWARD

}  // namespace vyn::png
