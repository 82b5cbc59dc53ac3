#include "host/record/PixelConversion.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vyn::video {
namespace {

// A text screen's colours, and then some: a smoothly scaled raster mixes neighbours.
constexpr std::size_t kListedColours = 64;

std::uint32_t packed(const std::uint8_t* dot) {
    return static_cast<std::uint32_t>(dot[0]) << 16 | static_cast<std::uint32_t>(dot[1]) << 8 | dot[2];
}

// Whether dot rows `first` and `first + count - 1` are the same in both pictures.
bool sameRows(const std::vector<std::uint8_t>& last, std::span<const std::uint8_t> rgb, std::size_t rowBytes, int first, int count) {
    if (last.empty()) return false;
    const std::size_t at = static_cast<std::size_t>(first) * rowBytes;
    return std::memcmp(last.data() + at, rgb.data() + at, rowBytes * static_cast<std::size_t>(count)) == 0;
}

// Rows `first` to `first + count - 1` of the new picture kept as the last one's.
void keep(std::vector<std::uint8_t>& last, std::span<const std::uint8_t> rgb, std::size_t rowBytes, int first, int count) {
    const std::size_t at = static_cast<std::size_t>(first) * rowBytes;
    std::memcpy(last.data() + at, rgb.data() + at, rowBytes * static_cast<std::size_t>(count));
}

void checkSize(std::span<const std::uint8_t> rgb, int width, int height) {
    if (rgb.size() != 3u * static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::invalid_argument("a picture of the wrong size");
}

}  // namespace

YuvConversion::YuvConversion(int width, int height) : width_(width), height_(height) {
    colours_.reserve(kListedColours);
    scratch_.resize(2u * static_cast<std::size_t>(width));
}

const YuvConversion::Colour& YuvConversion::colourOf(const std::uint8_t* dot) {
    const std::uint32_t rgb = packed(dot);
    for (const Colour& c : colours_)
        if (c.rgb == rgb) return c;
    const int r = dot[0], g = dot[1], b = dot[2];
    const Colour made{rgb, static_cast<std::uint8_t>(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16), -38 * r - 74 * g + 112 * b,
                      112 * r - 94 * g - 18 * b};
    if (colours_.size() < kListedColours) return colours_.emplace_back(made);
    unlisted_ = made;
    return unlisted_;
}

int YuvConversion::convert(std::span<const std::uint8_t> rgb, Plane y, Plane u, Plane v) {
    checkSize(rgb, width_, height_);
    const std::size_t rowBytes = 3u * static_cast<std::size_t>(width_);
    const bool first = last_.empty();
    int converted = 0;
    // Two dot rows at a time: they share their chroma rows.
    for (int row = 0; row < height_; row += 2) {
        const int rows = std::min(2, height_ - row);
        if (sameRows(last_, rgb, rowBytes, row, rows)) continue;
        converted += rows;
        if (!first) keep(last_, rgb, rowBytes, row, rows);
        for (int k = 0; k < rows; ++k) {
            const std::uint8_t* dot = rgb.data() + static_cast<std::size_t>(row + k) * rowBytes;
            std::uint8_t* luma = y.data + (row + k) * y.stride;
            Colour* kept = scratch_.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(width_);
            // A run of one colour is looked up once; text swaps between two, the one before is
            // kept at hand.
            const Colour* c = &colourOf(dot);
            const Colour* before = c;
            for (int x = 0; x < width_; ++x, dot += 3) {
                const std::uint32_t here = packed(dot);
                if (here != c->rgb) {
                    const Colour* next = here == before->rgb ? before : &colourOf(dot);
                    before = c;
                    c = next;
                }
                kept[x] = *c;
                luma[x] = c->y;
            }
        }
        if (rows < 2) continue;  // an odd last row has no chroma row of its own
        std::uint8_t* cb = u.data + (row / 2) * u.stride;
        std::uint8_t* cr = v.data + (row / 2) * v.stride;
        const Colour* top = scratch_.data();
        const Colour* bottom = top + width_;
        for (int x = 0; x < width_ / 2; ++x) {
            const int i = 2 * x;
            const std::int32_t su = top[i].u + top[i + 1].u + bottom[i].u + bottom[i + 1].u;
            const std::int32_t sv = top[i].v + top[i + 1].v + bottom[i].v + bottom[i + 1].v;
            cb[x] = static_cast<std::uint8_t>(((su + 512) >> 10) + 128);
            cr[x] = static_cast<std::uint8_t>(((sv + 512) >> 10) + 128);
        }
    }
    if (first) last_.assign(rgb.begin(), rgb.end());
    return converted;
}

PaletteConversion::PaletteConversion(int width, int height) : width_(width), height_(height) {}

std::uint8_t PaletteConversion::indexOf(std::uint32_t colour) {
    for (std::size_t i = 0; i < colours_.size(); ++i)
        if (colours_[i] == colour) return static_cast<std::uint8_t>(i);
    if (colours_.size() < 256) colours_.push_back(colour);
    return static_cast<std::uint8_t>(colours_.size() - 1);
}

int PaletteConversion::convert(std::span<const std::uint8_t> rgb, Plane indices, std::span<std::uint32_t, 256> palette) {
    checkSize(rgb, width_, height_);
    const std::size_t rowBytes = 3u * static_cast<std::size_t>(width_);
    const bool first = last_.empty();
    int converted = 0;
    for (int row = 0; row < height_; ++row) {
        if (sameRows(last_, rgb, rowBytes, row, 1)) continue;
        ++converted;
        if (!first) keep(last_, rgb, rowBytes, row, 1);
        const std::uint8_t* dot = rgb.data() + static_cast<std::size_t>(row) * rowBytes;
        std::uint8_t* out = indices.data + row * indices.stride;
        std::uint32_t colour = ~0u;
        std::uint8_t index = 0;
        for (int x = 0; x < width_; ++x, dot += 3) {
            const std::uint32_t c = 0xFF000000u | packed(dot);
            if (c != colour) {
                colour = c;
                index = indexOf(c);
            }
            out[x] = index;
        }
    }
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = i < colours_.size() ? colours_[i] : 0xFF000000u;
    if (first) last_.assign(rgb.begin(), rgb.end());
    return converted;
}

}  // namespace vyn::video
