#pragma once
// Where the picture goes in a window of a given size: the screen at 4:3 (the raster stretched
// to 720 x 540, render/RasterScale.h), as big as fits, centred, the rest black. Where that is a
// whole multiple of 720 x 540 (the window as first opened, a full screen of 1440 x 1080) the
// picture is made at that multiple and drawn dot for dot; at any other size it is made at the
// largest multiple below (at least 1) and scaled the rest of the way smoothly.
namespace vyn::window {

struct PicturePlacement {
    int scale;    // the multiple of 720 x 540 the picture is made at
    bool smooth;  // scaled the rest of the way by the display
    int x, y, width, height;
};

inline constexpr int kPictureWidth = 720, kPictureHeight = 540;

PicturePlacement placePicture(int windowWidth, int windowHeight);

}  // namespace vyn::window
