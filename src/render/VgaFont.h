#pragma once
// The VGA's 8 x 16 text-mode font in code page 437 order, embedded at build time from the
// console's font files (tools/fontembed), so that nothing is read when the program runs.
#include <array>
#include <cstdint>

namespace vyn::raster {

inline constexpr int kGlyphRows = 16;
// Glyph after glyph, one byte per dot row, the leftmost dot in bit 7.
extern const std::array<std::uint8_t, 256 * kGlyphRows> kVgaFont;

}  // namespace vyn::raster
