#pragma once
// The raster of a live screen, kept from frame to frame: each update draws again only the cells
// whose look changed since the last one (their bytes, a blink phase they show, the cursor
// arriving, leaving or blinking) and says where they are, so that a host converts and sends
// only those. A blinking cursor costs one cell a frame; an unchanged screen costs nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "render/Raster.h"

namespace vyn {

class LiveRaster {
public:
    // Brings raster() to the machine's screen as `options` show it. Returns the cells drawn
    // again: one area for each run of consecutive rows with changes, as wide as the changes in
    // those rows; none when nothing looks different. The first update draws everything.
    const std::vector<CellArea>& update(const Machine& machine, const RasterOptions& options = {});
    const Raster& raster() const { return raster_; }

private:
    Raster raster_;
    Phosphor phosphor_{};
    std::array<std::uint32_t, kRasterCells> drawn_{};  // the look of each cell in raster_
    std::array<std::uint32_t, kRasterCells> looks_{};
    std::vector<CellArea> changed_;
};

}  // namespace vyn
