#include "render/LiveRaster.h"

#include <algorithm>

namespace vyn {
namespace {

constexpr int kColumns = 80, kRows = 25;

}  // namespace

const std::vector<CellArea>& LiveRaster::update(const Machine& m, const RasterOptions& options) {
    changed_.clear();
    if (raster_.pixels.empty() || options.phosphor != phosphor_) {
        raster_ = renderRaster(m, options);
        phosphor_ = options.phosphor;
        cellLooks(m, options, drawn_);
        changed_.push_back({0, 0, kRows - 1, kColumns - 1});
        return changed_;
    }
    cellLooks(m, options, looks_);
    for (int row = 0; row < kRows; ++row) {
        const auto first = static_cast<std::size_t>(row * kColumns);
        int left = kColumns, right = -1;
        for (int column = 0; column < kColumns; ++column) {
            if (looks_[first + static_cast<std::size_t>(column)] == drawn_[first + static_cast<std::size_t>(column)]) continue;
            left = std::min(left, column);
            right = column;
        }
        if (right < 0) continue;
        if (!changed_.empty() && changed_.back().bottom == row - 1) {
            CellArea& run = changed_.back();
            run.bottom = row;
            run.left = std::min(run.left, left);
            run.right = std::max(run.right, right);
        } else {
            changed_.push_back({row, left, row, right});
        }
    }
    for (const CellArea& area : changed_) renderRasterCells(m, options, area, raster_);
    drawn_ = looks_;
    return changed_;
}

}  // namespace vyn
