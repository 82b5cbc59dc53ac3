#include "render/RasterScale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vyn {

int scaledWidth(const Raster& r, const RasterScaling& s) { return r.width * s.scale; }

int scaledHeight(const Raster& r, const RasterScaling& s) { return s.aspect ? r.width * 3 / 4 * s.scale : r.height * s.scale; }

Raster scaleRaster(const Raster& r, const RasterScaling& s) {
    const int width = scaledWidth(r, s), height = scaledHeight(r, s);
    Raster out{width, height, std::vector<std::uint8_t>(3u * static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    rescaleRows(r, s, {0, r.height - 1}, out);
    return out;
}

// Source row i spans [i * height, (i + 1) * height) and target row j spans
// [j * r.height, (j + 1) * r.height) on a common scale; a target row is the mean of the source
// rows it overlaps, weighted by the overlap.
RowRange rescaleRows(const Raster& r, const RasterScaling& s, RowRange rows, Raster& out) {
    const int width = out.width, height = out.height;
    const std::int64_t sourceSpan = height, targetSpan = r.height;
    const auto first = static_cast<int>(rows.first * sourceSpan / targetSpan);
    const auto last = static_cast<int>(std::min<std::int64_t>(height - 1, ((rows.last + 1) * sourceSpan - 1) / targetSpan));
    const std::size_t sourceRowBytes = 3u * static_cast<std::size_t>(r.width);
    std::vector<std::uint8_t> wide(3u * static_cast<std::size_t>(width));
    std::vector<std::uint32_t> sum(sourceRowBytes);
    // A mean is sum / targetSpan; a multiplication by the reciprocal rounded up, shifted back,
    // gives the same quotient without a division per byte: its excess is below targetSpan, and
    // a sum stays below 256 targetSpan, so the error stays below 256 targetSpan^2 <= 2^32 for
    // the rasters' heights (at most 4096 rows).
    const std::uint64_t reciprocal = ((std::uint64_t{1} << 32) + static_cast<std::uint64_t>(targetSpan) - 1) /
                                     static_cast<std::uint64_t>(targetSpan);
    for (int j = first; j <= last; ++j) {
        const std::int64_t from = j * targetSpan, to = from + targetSpan;
        const auto top = static_cast<int>(from / sourceSpan);
        const std::uint8_t* row = &r.pixels[static_cast<std::size_t>(top) * sourceRowBytes];
        const std::uint8_t* mixed = row;
        // A row that takes from more than one source row is their mean, which is the row
        // itself where they are alike (a blank line, the inside of a box).
        int below = top + 1;
        while (below < r.height && below * sourceSpan < to &&
               std::equal(row, row + sourceRowBytes, &r.pixels[static_cast<std::size_t>(below) * sourceRowBytes]))
            ++below;
        if (below < r.height && below * sourceSpan < to) {
            std::fill(sum.begin(), sum.end(), static_cast<std::uint32_t>(targetSpan / 2));
            for (int i = top; i < r.height && i * sourceSpan < to; ++i) {
                const auto weight = static_cast<std::uint32_t>(std::min(to, (i + 1) * sourceSpan) - std::max(from, i * sourceSpan));
                const std::uint8_t* source = &r.pixels[static_cast<std::size_t>(i) * sourceRowBytes];
                for (std::size_t k = 0; k < sourceRowBytes; ++k) sum[k] += weight * source[k];
            }
            for (std::size_t k = 0; k < sourceRowBytes; ++k)
                wide[k] = static_cast<std::uint8_t>((sum[k] * reciprocal) >> 32);
            mixed = wide.data();
        }
        std::uint8_t* target = &out.pixels[3u * static_cast<std::size_t>(j) * static_cast<std::size_t>(width)];
        if (s.scale == 1) {
            std::memmove(target, mixed, sourceRowBytes);
            continue;
        }
        for (int x = 0; x < r.width; ++x)
            for (int copy = 0; copy < s.scale; ++copy)
                std::memcpy(target + 3 * static_cast<std::size_t>(x * s.scale + copy), mixed + 3 * static_cast<std::size_t>(x), 3);
    }
    return {first, last};
}

}  // namespace vyn
