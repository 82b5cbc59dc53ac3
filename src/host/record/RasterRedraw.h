#pragma once
// The raster of a recording, kept from frame to frame: each new look draws again only the cell
// rows whose cells changed since the last, and the whole picture when something it all depends
// on moved (the page shown, the cursor while it shows, a blink or cursor phase). What it gives
// is always renderRaster's picture of the moment.
#include <cstdint>
#include <optional>
#include <vector>

#include "render/Raster.h"

namespace vyn {

class RasterRedraw {
public:
    explicit RasterRedraw(const RasterOptions& options = {}) : options_(options) {}

    // The raster of the machine now; valid until the next call.
    const Raster& update(const Machine& machine);
    // How many cell rows the last update drew (25 for the whole picture).
    int rowsDrawn() const { return rowsDrawn_; }

private:
    struct Drawn {
        std::vector<std::uint8_t> page;
        const std::uint8_t* shown;
        std::vector<std::uint8_t> cursor;  // the cursor's shape, and while it shows its place
        Time until;                        // when the picture of unchanged cells changes
    };

    RasterOptions options_;
    Raster raster_;
    std::optional<Drawn> drawn_;
    int rowsDrawn_ = 0;
};

}  // namespace vyn
