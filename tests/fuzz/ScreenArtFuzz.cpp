// The screen packer's art file parser on any text: it either refuses the text with a place
// inside it, or gives a rectangle on the 80 x 25 screen whose cells, packed and unpacked again,
// come back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "screenpack/PackScreen.h"
#include "screenpack/ScreenArt.h"
#include "screens/Screens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vyn::screenpack;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScreenArt art;
    try {
        art = parseScreenArt(text, "art/Fuzzed.screen");
    } catch (const ArtError& e) {
        if (e.line() < 1 || e.column() < 1) std::abort();
        return 0;
    }
    if (art.top < 1 || art.left < 1 || art.bottom > 25 || art.right > 80 || art.top > art.bottom || art.left > art.right)
        std::abort();
    if (art.cells.size() != static_cast<std::size_t>(art.width()) * static_cast<std::size_t>(art.height())) std::abort();
    std::vector<std::uint8_t> packed;
    try {
        packed = packScreen(art);
    } catch (const ArtError&) {
        return 0;  // too large to store: refused, as it should be
    }
    std::vector<std::uint16_t> screen(80 * 25, 0);
    if (vyn::UnpackScreen(packed, screen, 80) != art.trailing) std::abort();
    for (int r = 0; r < art.height(); ++r)
        for (int c = 0; c < art.width(); ++c)
            if (screen[static_cast<std::size_t>((art.top - 1 + r) * 80 + art.left - 1 + c)] !=
                art.cells[static_cast<std::size_t>(r * art.width() + c)])
                std::abort();
    return 0;
}
