// The console font reader of the font embedder on any bytes: it either refuses them, or gives
// whole glyphs and a table whose every entry names one of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "FuzzTarget.h"
#include "fontembed/PsfFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    vyn::fontembed::PsfFont font;
    try {
        font = vyn::fontembed::parsePsf(bytes, "fuzzed.psf");
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (font.rows < 1 || (font.glyphCount() != 256 && font.glyphCount() != 512) ||
        font.glyphs.size() != static_cast<std::size_t>(font.glyphCount() * font.rows))
        std::abort();
    for (const auto& [unicode, glyph] : font.glyphOfUnicode)
        if (glyph < 0 || glyph >= font.glyphCount()) std::abort();
    return 0;
}
