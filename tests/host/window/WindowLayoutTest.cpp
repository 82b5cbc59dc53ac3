// Where the picture goes: dot for dot at a whole multiple of 720 x 540, smooth otherwise, at
// 4:3 and centred.
#include <gtest/gtest.h>

#include "host/window/WindowLayout.h"

namespace vyn::window {
namespace {

struct LayoutCase {
    int windowWidth, windowHeight;
    PicturePlacement expected;
};

TEST(WindowLayout, PlacesThePictureAt4To3) {
    const LayoutCase cases[] = {
        {720, 540, {1, false, 0, 0, 720, 540}},      {1440, 1080, {2, false, 0, 0, 1440, 1080}},
        {1920, 1080, {2, false, 240, 0, 1440, 1080}}, {800, 540, {1, false, 40, 0, 720, 540}},
        {720, 700, {1, false, 0, 80, 720, 540}},      {1024, 768, {1, true, 0, 0, 1024, 768}},
        {2560, 1440, {2, true, 320, 0, 1920, 1440}},  {360, 300, {1, true, 0, 15, 360, 270}},
        {3000, 2160, {4, false, 60, 0, 2880, 2160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight));
        const PicturePlacement p = placePicture(c.windowWidth, c.windowHeight);
        EXPECT_EQ(p.scale, c.expected.scale);
        EXPECT_EQ(p.smooth, c.expected.smooth);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}

}  // namespace
}  // namespace vyn::window
