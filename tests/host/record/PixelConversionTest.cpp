// A video's pictures as the encoder takes them: the same bytes as converting every dot by the
// formula, whatever the colours, and only the rows that changed converted again.
#include <gtest/gtest.h>

#include <array>

#include "host/record/PixelConversion.h"
#include "pc/Machine.h"
#include "render/Raster.h"
#include "render/RasterScale.h"

namespace vyn::test {
namespace {

using video::PaletteConversion;
using video::YuvConversion;

struct Yuv {
    int width, height;
    std::vector<std::uint8_t> y, u, v;
    Yuv(int w, int h) : width(w), height(h), y(static_cast<std::size_t>(w * h)), u(static_cast<std::size_t>(w / 2 * (h / 2))), v(u.size()) {}
    int convert(YuvConversion& c, const std::vector<std::uint8_t>& rgb) {
        return c.convert(rgb, {y.data(), width}, {u.data(), width / 2}, {v.data(), width / 2});
    }
    bool operator==(const Yuv&) const = default;
};

// BT.601 in the studio range, dot by dot; each chroma sample from the sums of its four dots.
Yuv byTheFormula(const std::vector<std::uint8_t>& rgb, int w, int h) {
    Yuv out(w, h);
    const auto at = [&](int x, int y) { return rgb.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* d = at(x, y);
            out.y[static_cast<std::size_t>(y * w + x)] = static_cast<std::uint8_t>(((66 * d[0] + 129 * d[1] + 25 * d[2] + 128) >> 8) + 16);
        }
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const std::uint8_t* a = at(2 * x, 2 * y);
            const std::uint8_t* b = at(2 * x, 2 * y + 1);
            const int r = a[0] + a[3] + b[0] + b[3], g = a[1] + a[4] + b[1] + b[4], bl = a[2] + a[5] + b[2] + b[5];
            out.u[static_cast<std::size_t>(y * (w / 2) + x)] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * bl + 512) >> 10) + 128);
            out.v[static_cast<std::size_t>(y * (w / 2) + x)] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * bl + 512) >> 10) + 128);
        }
    return out;
}

// A screen of every character in every attribute: all sixteen colours, blink and underline.
Raster screenOfEverything(const AdapterProfile& profile = defaultAdapterProfile()) {
    Machine machine(profile);
    auto memory = machine.videoMemoryForSetUp();
    const std::size_t page = profile.monochromeController() ? 0 : 0x8000;
    for (std::size_t i = 0; i < 4000; i += 2) {
        memory[page + i] = static_cast<std::uint8_t>(i / 2);
        memory[page + i + 1] = static_cast<std::uint8_t>(i / 2 * 37);
    }
    return renderRaster(machine);
}

// Dots of many colours, more than any table of a text screen's would hold.
std::vector<std::uint8_t> noise(int w, int h, unsigned seed) {
    std::vector<std::uint8_t> rgb(3u * static_cast<std::size_t>(w * h));
    for (auto& b : rgb) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return rgb;
}

TEST(YuvConversion, GivesTheFormulasBytesForTextAndForAnyColours) {
    const Raster text = screenOfEverything();
    const Raster mono = screenOfEverything(*findAdapterProfile("hercules"));
    const Raster stretched = scaleRaster(text, {.scale = 1, .aspect = true});
    const struct {
        const char* what;
        int width, height;
        std::vector<std::uint8_t> rgb;
    } cases[] = {
        {"a colour screen", text.width, text.height, text.pixels},
        {"a monochrome screen", mono.width, mono.height, mono.pixels},
        {"a screen stretched to 4:3 (colours mixed)", stretched.width, stretched.height, stretched.pixels},
        {"noise, an odd height", 64, 33, noise(64, 33, 7)},
    };
    for (const auto& c : cases) {
        YuvConversion conversion(c.width, c.height);
        Yuv out(c.width, c.height);
        EXPECT_EQ(out.convert(conversion, c.rgb), c.height) << c.what;
        EXPECT_TRUE(out == byTheFormula(c.rgb, c.width, c.height)) << c.what;
    }
}

TEST(YuvConversion, ConvertsOnlyTheRowPairsThatChanged) {
    const Raster first = screenOfEverything();
    YuvConversion conversion(first.width, first.height);
    Yuv out(first.width, first.height);
    out.convert(conversion, first.pixels);
    EXPECT_EQ(out.convert(conversion, first.pixels), 0) << "the same picture again";

    // One dot in row 101 and one in row 250: the pairs 100-101 and 250-251.
    std::vector<std::uint8_t> second = first.pixels;
    for (const int row : {101, 250}) {
        std::uint8_t* dot = &second[3u * static_cast<std::size_t>(row * first.width + 17)];
        dot[0] = static_cast<std::uint8_t>(dot[0] ^ 0xFF);
        dot[2] = 0x42;
    }
    EXPECT_EQ(out.convert(conversion, second), 4);
    EXPECT_TRUE(out == byTheFormula(second, first.width, first.height));
    // And back: the rows that changed are made again from the first picture.
    EXPECT_EQ(out.convert(conversion, first.pixels), 4);
    EXPECT_TRUE(out == byTheFormula(first.pixels, first.width, first.height));
}

TEST(YuvConversion, RefusesAPictureOfAnotherSize) {
    YuvConversion conversion(16, 16);
    Yuv out(16, 16);
    EXPECT_THROW(out.convert(conversion, std::vector<std::uint8_t>(3 * 16 * 15)), std::invalid_argument);
}

TEST(PaletteConversion, IndexesColoursInTheOrderFirstSeenAndRedoesOnlyChangedRows) {
    const Raster text = screenOfEverything();
    PaletteConversion conversion(text.width, text.height);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(text.width * text.height));
    std::array<std::uint32_t, 256> palette{};
    const auto check = [&](const std::vector<std::uint8_t>& rgb) {
        std::vector<std::uint32_t> seen;
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const std::uint32_t colour = 0xFF000000u | rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
            ASSERT_EQ(palette[indices[i]], colour) << "dot " << i;
            if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
        }
        for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(palette[k], seen[k]) << k;
    };
    EXPECT_EQ(conversion.convert(text.pixels, {indices.data(), text.width}, palette), text.height);
    check(text.pixels);
    std::vector<std::uint8_t> second = text.pixels;
    second[3u * static_cast<std::size_t>(7 * text.width + 3)] = 0x13;  // a new colour in row 7
    EXPECT_EQ(conversion.convert(second, {indices.data(), text.width}, palette), 1);
    check(second);
}

TEST(PaletteConversion, PastTwoHundredAndFiftySixColoursTheLastEntryStandsIn) {
    const std::vector<std::uint8_t> rgb = noise(40, 20, 3);  // 800 dots, nearly all different
    PaletteConversion conversion(40, 20);
    std::vector<std::uint8_t> indices(800);
    std::array<std::uint32_t, 256> palette{};
    conversion.convert(rgb, {indices.data(), 40}, palette);
    for (std::size_t i = 0; i < 255; ++i) EXPECT_EQ(palette[indices[i]] & 0xFFFFFF, static_cast<std::uint32_t>(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]));
    EXPECT_EQ(indices[799], 255);
}

}  // namespace
}  // namespace vyn::test
