#include "screenpack/PackScreen.h"

namespace vyn::screenpack {
namespace {

constexpr std::uint8_t kRunMark = 7;
constexpr std::size_t kLongestRun = 256;  // a count byte of 255 describes 256 cells

// A run costs four bytes and a literal cell two, so runs pay from three cells on. Runs go on
// across row ends: the decoder reads the rectangle as one stream.
constexpr std::size_t kShortestRun = 3;

}  // namespace

std::vector<std::uint8_t> packScreen(const ScreenArt& art) {
    std::vector<std::uint8_t> out{static_cast<std::uint8_t>(art.top), static_cast<std::uint8_t>(art.left),
                                  static_cast<std::uint8_t>(art.bottom), static_cast<std::uint8_t>(art.right)};
    const auto& cells = art.cells;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t length = 1;
        while (i + length < cells.size() && length < kLongestRun && cells[i + length] == cells[i]) ++length;
        const auto character = static_cast<std::uint8_t>(cells[i]);
        const auto attribute = static_cast<std::uint8_t>(cells[i] >> 8);
        if (length >= kShortestRun || character == kRunMark) {
            out.insert(out.end(), {kRunMark, static_cast<std::uint8_t>(length - 1), character, attribute});
            i += length;
        } else {
            out.insert(out.end(), {character, attribute});
            ++i;
        }
    }
    out.push_back(art.trailing);
    if (out.size() > kMaxPackedSize)
        throw ArtError(art.fileName, art.charsLine, 1,
                       "the packed image takes " + std::to_string(out.size()) + " bytes, more than the " +
                           std::to_string(kMaxPackedSize) + " of a full screen; use longer runs of equal cells");
    return out;
}

}  // namespace vyn::screenpack
