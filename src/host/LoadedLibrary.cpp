#include "host/LoadedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <exception>

namespace vyn {

std::string loadLibrary(const char* library, std::span<const char* const> names, std::span<void*> functions) {
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return "not found";
    for (std::size_t i = 0; i < names.size() && i < functions.size(); ++i) {
        functions[i] = ::dlsym(handle, names[i]);
        if (!functions[i]) return std::string(library) + " has no " + names[i];
    }
    return "";
}

void calledBeforeLoading(const char* function, const char* library) {
    std::fprintf(stderr, "vyndemo: %s called while %s is not loaded\n", function, library);
    std::terminate();
}

}  // namespace vyn
