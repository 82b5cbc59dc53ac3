#include "host/web/PagePicture.h"

#include <algorithm>

#include "render/RasterScale.h"

namespace vyn::web {

bool PagePicture::present(const Machine& m, Page& page, Time at) {
    const int scale = std::clamp(page.pictureScale(), kSmallestScale, kLargestScale);
    const RasterScaling scaling{.scale = scale, .aspect = true};
    RasterOptions options;
    options.shownAt = at;
    const std::vector<CellArea>& changed = live_.update(m, options);
    if (scale != scale_) {
        scaled_ = scaleRaster(live_.raster(), scaling);
        scale_ = scale;
        send(page, {0, 0, scaled_.width, scaled_.height});
        return true;
    }
    for (const CellArea& cells : changed) {
        // The 4:3 rows mix neighbouring dot rows: the rows made again reach a little beyond the
        // cells' own.
        const RowRange rows = rescaleRows(live_.raster(), scaling,
                                          {cells.top * kCellHeight, (cells.bottom + 1) * kCellHeight - 1}, scaled_);
        const int left = cells.left * kCellWidth * scale, right = (cells.right + 1) * kCellWidth * scale;
        send(page, {left, rows.first, right - left, rows.last - rows.first + 1});
    }
    return !changed.empty();
}

void PagePicture::send(Page& page, PictureArea area) {
    pixels_.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    auto out = pixels_.begin();
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint8_t* dot = &scaled_.pixels[3u * (static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled_.width) +
                                                        static_cast<std::size_t>(area.x))];
        for (int x = 0; x < area.width; ++x, dot += 3)
            *out++ = 0xFF000000u | std::uint32_t{dot[2]} << 16 | std::uint32_t{dot[1]} << 8 | dot[0];
    }
    page.present(pixels_, area, scaled_.width, scaled_.height);
}

}  // namespace vyn::web
