#pragma once
// The packed bytes of the images, generated at build time by screenpack from the art files in
// art/: one entry per art file, named after its image.
#include <cstdint>
#include <span>
#include <string_view>

namespace vyn {

struct PackedImage {
    std::string_view name;
    std::span<const std::uint8_t> bytes;
};

std::span<const PackedImage> packedImages();

}  // namespace vyn
