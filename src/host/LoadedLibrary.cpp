#include "host/LoadedLibrary.h"

#include <dlfcn.h>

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

}  // namespace vyn
