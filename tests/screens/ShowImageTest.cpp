// vyndemo --show: the real program puts each picture on the screen exactly as expanded.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "pc/Cp437.h"
#include "screens/Screens.h"
#include "support/RunProgram.h"

namespace vyn {
namespace {

using test::runVyndemo;

TEST(ShowImage, ListNamesTheImagesInImageOrder) {
    const auto run = runVyndemo({"--show", "list"});
    EXPECT_EQ(run.exitCode, 0);
    std::string expected;
    for (const auto& image : screenCatalogue()) expected += std::string(image.name) + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST(ShowImage, AnUnknownNameIsABadCommandLine) {
    const auto run = runVyndemo({"--headless", "--show", "MenuScreen"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no image named 'MenuScreen'"), std::string::npos) << run.err;
    EXPECT_EQ(runVyndemo({"--show"}).exitCode, 2);
}

// The dump as the screen should be: the image expanded into a zero-filled picture buffer.
std::string expectedScreen(const ScreenImage& image) {
    std::vector<std::uint16_t> cells(2000, 0);
    UnpackScreen(image.packed, cells, 80);
    std::string text, colours;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            const std::uint16_t cell = cells[static_cast<std::size_t>(r * 80 + c)];
            text += cp437::toUtf8(static_cast<std::uint8_t>(cell));
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", cell >> 8);
            colours += hex;
        }
        text += "\n";
        colours += "\n";
    }
    return text + colours;
}

TEST(ShowImage, HeadlessDumpShowsEachImageAsExpanded) {
    test::TempFolder folder;
    for (const auto& image : screenCatalogue()) {
        const std::string dump = folder.file(std::string(image.name) + ".dump");
        const auto run = runVyndemo({"--headless", "--show", std::string(image.name), "--dump", dump});
        ASSERT_EQ(run.exitCode, 0) << image.name << ": " << run.err;
        const std::string shown = test::readFile(dump);
        const std::string expected = expectedScreen(image);
        EXPECT_EQ(shown.substr(0, expected.size()), expected) << image.name;
    }
}

}  // namespace
}  // namespace vyn
