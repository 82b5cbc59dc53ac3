// The screen as PNG: the file holds the raster's dots exactly, from --png and the script's png,
// at the asked scale, and two runs of the same script give the same bytes.
#include <gtest/gtest.h>
#include <png.h>

#include "host/record/PngFile.h"
#include "pc/Machine.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The file read back by libpng, as 8-bit RGB.
Raster decodePng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        ADD_FAILURE() << "not a PNG: " << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    Raster r{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, r.pixels.data(), 0, nullptr)) ADD_FAILURE() << "damaged PNG: " << image.message;
    return r;
}

TEST(PngFile, HoldsTheRasterDotForDot) {
    Machine machine;
    auto memory = machine.videoMemoryForSetUp();
    for (std::size_t i = 0x8000; i < 0x8000 + 4000; i += 2) {
        memory[i] = static_cast<std::uint8_t>(i / 2);
        memory[i + 1] = static_cast<std::uint8_t>(i / 7);
    }
    const Raster raster = renderRaster(machine);
    EXPECT_EQ(decodePng(encodePng(raster)), raster);
}

TEST(PngFile, ScriptAndEndOfRunWriteTheSameMomentAlike) {
    TempFolder folder;
    const std::string script = "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" png " + folder.file("menu.png");
    const RunResult first = runVyndemo({"--headless", "--keys", script, "--png", folder.file("end.png")});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string menu = readFile(folder.file("menu.png"));
    const Raster picture = decodePng(menu);
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 400);
    // The run ends in the same menu wait; only the cursor's blink phase may differ.
    const Raster end = decodePng(readFile(folder.file("end.png")));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < end.pixels.size(); ++i) differing += end.pixels[i] != picture.pixels[i];
    EXPECT_LE(differing, 9u * 16u * 3u);
    // And a second run gives the same bytes.
    const RunResult second = runVyndemo({"--headless", "--keys", script});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(readFile(folder.file("menu.png")), menu);
}

struct SizeCase {
    std::vector<std::string> options;
    int width, height;
};

TEST(PngFile, ScaleAndAspectSetTheSize) {
    const SizeCase cases[] = {
        {{}, 720, 400}, {{"--scale", "2"}, 1440, 800}, {{"--aspect"}, 720, 540}, {{"--scale=4", "--aspect"}, 2880, 2160},
        {{"--adapter", "mda", "--phosphor", "amber"}, 720, 400},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::vector<std::string> args{"--headless", "--keys", "wait 1", "--png", folder.file("shot.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const RunResult run = runVyndemo(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Raster r = decodePng(readFile(folder.file("shot.png")));
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
    }
}

TEST(PngFile, BadScaleAndPhosphorAreRefused) {
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--scale", "0"}, {"--scale", "5"}, {"--scale", "1.5"}, {"--phosphor", "blue"}}) {
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), bad.begin(), bad.end());
        const RunResult run = runVyndemo(args);
        EXPECT_EQ(run.exitCode, 2) << bad[0] << " " << bad[1];
        EXPECT_NE(run.err.find(bad[0]), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace vyn::test
