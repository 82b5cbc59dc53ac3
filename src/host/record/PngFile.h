#pragma once
// The screen as a PNG file: the raster (render/Raster.h), scaled, as 8-bit RGB through libpng.
#include <string>

#include "pc/Machine.h"
#include "render/Raster.h"
#include "render/RasterScale.h"

namespace vyn {

struct PictureSettings {
    RasterOptions raster;
    RasterScaling scaling;
};

// The PNG file's bytes; the same raster always gives the same bytes (no time stamp is stored).
std::string encodePng(const Raster& raster);
// Throws OutputError naming the path when the file cannot be written.
void writeScreenPng(const std::string& path, const Machine& machine, const PictureSettings& settings);

}  // namespace vyn
