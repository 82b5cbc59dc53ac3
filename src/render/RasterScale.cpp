#include "render/RasterScale.h"

#include <algorithm>
#include <cstdint>

namespace vyn {

int scaledWidth(const Raster& r, const RasterScaling& s) { return r.width * s.scale; }

int scaledHeight(const Raster& r, const RasterScaling& s) { return s.aspect ? r.width * 3 / 4 * s.scale : r.height * s.scale; }

Raster scaleRaster(const Raster& r, const RasterScaling& s) {
    const int width = scaledWidth(r, s), height = scaledHeight(r, s);
    Raster out{width, height, std::vector<std::uint8_t>(3u * static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    // Source row i spans [i * height, (i + 1) * height) and target row j spans
    // [j * r.height, (j + 1) * r.height) on a common scale; a target row is the mean of the
    // source rows it overlaps, weighted by the overlap.
    const std::int64_t sourceSpan = height, targetSpan = r.height;
    std::vector<std::uint32_t> sum(3u * static_cast<std::size_t>(r.width));
    for (int j = 0; j < height; ++j) {
        const std::int64_t from = j * targetSpan, to = from + targetSpan;
        std::fill(sum.begin(), sum.end(), 0u);
        for (auto i = static_cast<int>(from / sourceSpan); i < r.height && i * sourceSpan < to; ++i) {
            const auto weight = static_cast<std::uint32_t>(std::min(to, (i + 1) * sourceSpan) - std::max(from, i * sourceSpan));
            const std::uint8_t* row = &r.pixels[3u * static_cast<std::size_t>(i) * static_cast<std::size_t>(r.width)];
            for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += weight * row[k];
        }
        std::uint8_t* target = &out.pixels[3u * static_cast<std::size_t>(j) * static_cast<std::size_t>(width)];
        for (int x = 0; x < r.width; ++x)
            for (int copy = 0; copy < s.scale; ++copy, target += 3)
                for (int c = 0; c < 3; ++c)
                    target[c] = static_cast<std::uint8_t>((sum[3u * static_cast<std::size_t>(x) + static_cast<std::size_t>(c)] +
                                                           static_cast<std::uint32_t>(targetSpan / 2)) /
                                                          static_cast<std::uint32_t>(targetSpan));
    }
    return out;
}

}  // namespace vyn
