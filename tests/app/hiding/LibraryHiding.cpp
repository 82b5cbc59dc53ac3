// Preloaded into the program by LibraryLoadingTest: a machine without FFmpeg's libraries and
// libpng, as far as the program can tell. Every other library loads as usual.
#include <dlfcn.h>

#include <cstring>

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
    if (file && (std::strncmp(file, "libav", 5) == 0 || std::strncmp(file, "libpng", 6) == 0)) return nullptr;
    return real(file, mode);
}
