#pragma once
// The picture as the page shows it: the monitor's 4:3 (render/RasterScale.h) at the whole
// multiple the page asks for, kept between frames, so that a frame converts and sends only
// the dots of the cells that changed. A blinking cursor is one small rectangle a frame; a
// screen that does not change sends nothing.
#include <cstdint>
#include <vector>

#include "host/web/Page.h"
#include "render/LiveRaster.h"

namespace vyn::web {

class PagePicture {
public:
    // The machine's screen as it looks at emulated time `at` onto the page: what changed since
    // the last call, or everything when the page's scale changed. Returns whether anything was
    // sent.
    bool present(const Machine& machine, Page& page, Time at);
    // The multiple the picture was last made at (0 before the first).
    int scale() const { return scale_; }

private:
    void send(Page& page, PictureArea area);

    LiveRaster live_;
    Raster scaled_;
    int scale_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace vyn::web
