#include "toolkit/CellUtilities.h"

#include <algorithm>

namespace vyn {

void MonoCells(std::span<std::uint16_t> cells, std::int16_t n) {
    const std::size_t count = std::min<std::size_t>(n > 0 ? static_cast<std::size_t>(n) : 0, cells.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto attribute = static_cast<std::uint8_t>(cells[i] >> 8);
        cells[i] = static_cast<std::uint16_t>(MonoAttribute(attribute) << 8 | (cells[i] & 0xFF));
    }
}

void FillSeries(std::span<std::int16_t> series, std::int16_t start, std::int16_t n) {
    const std::size_t count = std::min<std::size_t>(n > 0 ? static_cast<std::size_t>(n) : 0, series.size());
    for (std::size_t i = 0; i < count; ++i) series[i] = static_cast<std::int16_t>(start + static_cast<int>(i));
}

}  // namespace vyn
