#pragma once
// The window itself, through SDL2: made resizable at a multiple of 720 x 540, a picture shown
// in it as WindowLayout.h places it, presented at the display's refresh (vsync), full screen
// on and off, its title. Its events are read by the host (SDL's event queue).
#include <SDL.h>

#include <memory>
#include <string>

#include "render/Raster.h"
#include "render/RasterScale.h"

namespace vyn::window {

class SdlWindow {
public:
    // nullptr, and why, when no window can be had (no SDL2, no display).
    static std::unique_ptr<SdlWindow> open(const std::string& title, int scale, std::string* whyNot);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The multiple of 720 x 540 the next picture must be made at, for the window's size now.
    int pictureScale() const;
    // `picture` is the raster made at pictureScale() and stretched to 4:3; only its rows
    // `changed` are new since the last one shown.
    void show(const Raster& picture, RowRange changed);
    void toggleFullScreen();
    void setTitle(const std::string& title);
    std::uint32_t id() const { return SDL_GetWindowID(window_); }

private:
    SdlWindow() = default;
    bool create(const std::string& title, int scale, std::string* whyNot);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool subsystem_ = false;
};

}  // namespace vyn::window
