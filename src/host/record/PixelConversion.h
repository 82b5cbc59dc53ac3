#pragma once
// The raster's RGB dots as a video encoder takes them, without FFmpeg: planar YUV 4:2:0
// (BT.601, studio range, each chroma sample the mean of its 2 x 2 dots) for H.264 and VP9, and
// 8-bit palette indices for a GIF. A text screen shows a handful of colours, so each colour's
// values are worked out once, when it is first seen, and a dot costs a look-up; and only the
// rows that differ from the picture converted last are converted again (a frame in which one
// cell changed converts one row of cells, not the screen).
#include <cstdint>
#include <span>
#include <vector>

namespace vyn::video {

// Where a picture goes: each plane's first byte and the bytes from one row to the next.
struct Plane {
    std::uint8_t* data;
    int stride;
};

class YuvConversion {
public:
    YuvConversion(int width, int height);
    // `rgb` (width * height dots, red, green, blue each) into the planes, which hold the last
    // picture converted (nothing the first time). Returns how many dot rows were converted.
    int convert(std::span<const std::uint8_t> rgb, Plane y, Plane u, Plane v);

private:
    struct Colour {
        std::uint32_t rgb;
        std::uint8_t y;
        // The chroma sums' terms before rounding: four dots' terms added give a 2 x 2 mean's.
        std::int32_t u, v;
    };
    const Colour& colourOf(const std::uint8_t* dot);

    int width_, height_;
    std::vector<std::uint8_t> last_;  // the picture the planes hold
    std::vector<Colour> colours_;     // the colours seen, in the order they were first seen
    std::vector<Colour> scratch_;     // a row pair's colours
    Colour unlisted_{};               // a colour beyond the table (a smoothly scaled raster)
};

class PaletteConversion {
public:
    PaletteConversion(int width, int height);
    // `rgb` into 8-bit indices and the 256 entries of `palette` (0xAARRGGBB). Colours are given
    // indices in the order they are first seen; past 256 the last entry stands in for the rest.
    // Returns how many dot rows were converted.
    int convert(std::span<const std::uint8_t> rgb, Plane indices, std::span<std::uint32_t, 256> palette);

private:
    std::uint8_t indexOf(std::uint32_t colour);

    int width_, height_;
    std::vector<std::uint8_t> last_;
    std::vector<std::uint32_t> colours_;
};

}  // namespace vyn::video
