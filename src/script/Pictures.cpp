#include "script/Pictures.h"

#include <span>

#include "toolkit/CellUtilities.h"

namespace vyn {
namespace {

constexpr std::size_t kPictureStart = 2;

void convertForMono(const Demo& demo, std::span<std::uint16_t> cells) {
    if (demo.monoMode == 1) MonoCells(cells, 2000);
}

}  // namespace

void RefillPicture(Demo& demo, CellBuffer& buffer, DisplayEntry entry) {
    std::uint8_t trailing = 0;
    const std::span<std::uint16_t> cells = std::span(buffer).subspan(kPictureStart);
    entry(demo.machine(), trailing, cells);
    convertForMono(demo, cells);
}

void FillPicture(Demo& demo, CellBuffer& buffer, DisplayEntry entry) {
    buffer.assign(kPictureSize, 0);
    RefillPicture(demo, buffer, entry);
}

void FillSnapshot(Demo& demo, CellBuffer& buffer) {
    buffer.assign(kSnapshotSize, 0);
    demo.toolkit().SaveArea(1, 1, 25, 80, buffer);
    convertForMono(demo, buffer);
}

void SaveScreenIntoPicture(Demo& demo, CellBuffer& buffer) {
    const std::span<std::uint16_t> cells = std::span(buffer).subspan(kPictureStart);
    demo.toolkit().SaveArea(1, 1, 25, 80, cells);
    convertForMono(demo, cells);
}

}  // namespace vyn
