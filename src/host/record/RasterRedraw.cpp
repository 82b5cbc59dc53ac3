#include "host/record/RasterRedraw.h"

#include <algorithm>

namespace vyn {
namespace {

constexpr int kRows = kRasterHeight / kCellHeight;
constexpr std::size_t kRowBytes = 2 * kRasterWidth / kCellWidth;
constexpr std::uint8_t kCursorHidden = 0x20;  // bit 5 of the cursor's start line

// Where the cursor is matters only while it shows.
std::vector<std::uint8_t> cursorOf(const Machine& m) {
    std::vector<std::uint8_t> cursor{m.biosByte(bios::kCursorShape), m.biosByte(bios::kCursorShape + 1)};
    if (!(cursor[1] & kCursorHidden))
        for (std::uint16_t at = bios::kCursorPositions; at <= bios::kActivePage; ++at) cursor.push_back(m.biosByte(at));
    return cursor;
}

}  // namespace

const Raster& RasterRedraw::update(const Machine& m) {
    const auto page = m.displayedPage();
    std::vector<std::uint8_t> cursor = cursorOf(m);
    const Time now = options_.shownAt.value_or(m.now());
    const bool whole = !drawn_ || drawn_->shown != page.data() || drawn_->page.size() != page.size() || drawn_->cursor != cursor ||
                       now >= drawn_->until || raster_.pixels.empty();
    if (whole) {
        if (raster_.pixels.empty()) raster_ = renderRaster(m, options_);
        else renderRasterRows(m, options_, 0, kRows - 1, raster_);
        rowsDrawn_ = kRows;
    } else {
        rowsDrawn_ = 0;
        for (int row = 0; row < kRows; ++row) {
            const std::size_t at = std::min(page.size(), static_cast<std::size_t>(row) * kRowBytes);
            const std::size_t end = std::min(page.size(), at + kRowBytes);
            if (std::equal(page.begin() + static_cast<std::ptrdiff_t>(at), page.begin() + static_cast<std::ptrdiff_t>(end),
                           drawn_->page.begin() + static_cast<std::ptrdiff_t>(at)))
                continue;
            renderRasterRows(m, options_, row, row, raster_);
            ++rowsDrawn_;
        }
    }
    drawn_ = Drawn{std::vector<std::uint8_t>(page.begin(), page.end()), page.data(), std::move(cursor), nextRasterChange(m, now)};
    return raster_;
}

}  // namespace vyn
