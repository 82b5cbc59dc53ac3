#pragma once
// The C++ source that the build compiles into vyn_screens: the packed bytes of every image,
// and a table of them by name (see src/screens/PackedImages.h).
#include <cstdint>
#include <string>
#include <vector>

namespace vyn::screenpack {

struct PackedArt {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::string generatedSource(const std::vector<PackedArt>& images);
// One line per image: its name and its packed size in bytes.
std::string sizeReport(const std::vector<PackedArt>& images);

}  // namespace vyn::screenpack
