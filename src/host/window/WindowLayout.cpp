#include "host/window/WindowLayout.h"

#include <algorithm>

namespace vyn::window {

PicturePlacement placePicture(int windowWidth, int windowHeight) {
    PicturePlacement p{};
    if (windowWidth * kPictureHeight <= windowHeight * kPictureWidth) {  // narrower than 4:3
        p.width = windowWidth;
        p.height = windowWidth * kPictureHeight / kPictureWidth;
    } else {
        p.height = windowHeight;
        p.width = windowHeight * kPictureWidth / kPictureHeight;
    }
    const int multiple = p.width / kPictureWidth;
    p.scale = std::max(multiple, 1);
    p.smooth = p.width != multiple * kPictureWidth || p.height != multiple * kPictureHeight;
    p.x = (windowWidth - p.width) / 2;
    p.y = (windowHeight - p.height) / 2;
    return p;
}

}  // namespace vyn::window
