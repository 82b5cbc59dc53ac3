#pragma once
// A raster made bigger for a file or a window: every dot `scale` times wide and high, and,
// with the 4:3 correction, its rows stretched to three quarters of its width (720 x 400 becomes
// 720 x 540), each new row the area-weighted mean of the rows it covers. Integer arithmetic
// throughout, so that the result is the same on every machine.
#include "render/Raster.h"

namespace vyn {

inline constexpr int kSmallestScale = 1, kLargestScale = 4;

struct RasterScaling {
    int scale = 1;        // kSmallestScale to kLargestScale
    bool aspect = false;  // stretch to 4:3
};

int scaledWidth(const Raster& raster, const RasterScaling& scaling);
int scaledHeight(const Raster& raster, const RasterScaling& scaling);
Raster scaleRaster(const Raster& raster, const RasterScaling& scaling);

// The rows of `target` (already scaled from an earlier `raster` of the same size) that source
// rows `first` to `last` reach, made afresh: a live host redraws only what changed. Returns
// the first and last target row made.
struct RowRange {
    int first, last;
};
RowRange rescaleRows(const Raster& raster, const RasterScaling& scaling, RowRange sourceRows, Raster& target);

}  // namespace vyn
