#include "host/ffmpeg/FfmpegLibrary.h"

#include <array>
#include <type_traits>
#include <vector>

#include "host/LoadedLibrary.h"

namespace vyn::ff {
namespace {

enum Library : std::size_t { avutil, avcodec, avformat, kLibraryCount };
// The run-time names of the major versions whose headers the program was built with.
constexpr std::array<const char*, kLibraryCount> kLibraryNames = {"libavutil.so.57", "libavcodec.so.59", "libavformat.so.59"};
static_assert(LIBAVUTIL_VERSION_MAJOR == 57 && LIBAVCODEC_VERSION_MAJOR == 59 && LIBAVFORMAT_VERSION_MAJOR == 59,
              "the library names above are those of FFmpeg 5");

enum Function : std::size_t {
#define VYN_FFMPEG_INDEX(library, result, name, parameters, arguments) name##_index,
    VYN_FFMPEG_FUNCTIONS(VYN_FFMPEG_INDEX)
#undef VYN_FFMPEG_INDEX
    kFunctionCount
};

struct Entry {
    Library library;
    const char* name;
};
constexpr std::array<Entry, kFunctionCount> kEntries = {{
#define VYN_FFMPEG_ENTRY(library, result, name, parameters, arguments) {library, #name},
    VYN_FFMPEG_FUNCTIONS(VYN_FFMPEG_ENTRY)
#undef VYN_FFMPEG_ENTRY
}};

// Each signature above is FFmpeg's own (checked without referring to FFmpeg's symbols). The
// declarations' attributes (alloc_size, warn_unused_result) are no part of the type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
#define VYN_FFMPEG_SAME(library, result, name, parameters, arguments) \
    static_assert(std::is_convertible_v<decltype(&::name), result(*) parameters>, #name "'s signature differs from FFmpeg's");
VYN_FFMPEG_FUNCTIONS(VYN_FFMPEG_SAME)
#undef VYN_FFMPEG_SAME
#pragma GCC diagnostic pop

using Binding = LibraryBinding<kFunctionCount>;

Binding bind() {
    Binding b;
    for (std::size_t l = 0; l < kLibraryCount; ++l) {
        std::vector<const char*> names;
        std::vector<std::size_t> slots;
        for (std::size_t f = 0; f < kFunctionCount; ++f)
            if (kEntries[f].library == l) {
                names.push_back(kEntries[f].name);
                slots.push_back(f);
            }
        std::vector<void*> found(names.size());
        b.whyNot = loadLibrary(kLibraryNames[l], names, found);
        if (!b.whyNot.empty()) return b;
        for (std::size_t i = 0; i < slots.size(); ++i) b.functions[slots[i]] = found[i];
    }
    b.loaded = true;
    return b;
}

const Binding& binding() {
    static const Binding b = bind();
    return b;
}

void* bound(Function f) { return binding().function(f, kEntries[f].name, "FFmpeg"); }

}  // namespace

bool loadFfmpeg(std::string* whyNot) { return binding().answer(whyNot); }

#define VYN_FFMPEG_FORWARD(library, result, name, parameters, arguments)                  \
    result name parameters {                                                             \
        return reinterpret_cast<result(*) parameters>(bound(name##_index)) arguments;     \
    }
VYN_FFMPEG_FUNCTIONS(VYN_FFMPEG_FORWARD)
#undef VYN_FFMPEG_FORWARD

}  // namespace vyn::ff
