#pragma once
// Packing a screen image into the stored run-length format: four header bytes, the cells as
// literal pairs and runs (07, count, character, attribute), then the trailing byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screenpack/ScreenArt.h"

namespace vyn::screenpack {

// No packed image may be larger than the 4000 bytes of a full screen of cells.
inline constexpr std::size_t kMaxPackedSize = 4000;

// Runs wherever they save space, and every cell whose character is 7 inside a run (the
// decoder takes a 7 as the start of a run). Throws ArtError when the result exceeds
// kMaxPackedSize.
std::vector<std::uint8_t> packScreen(const ScreenArt& art);

}  // namespace vyn::screenpack
