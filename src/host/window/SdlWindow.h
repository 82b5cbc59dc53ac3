#pragma once
// The window itself, through SDL2: made resizable at a multiple of 720 x 540, a picture shown
// in it as WindowLayout.h places it, presented at the display's refresh (vsync), full screen
// on and off, its title, and its events from SDL's queue.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/window/WindowDevice.h"

namespace vyn::window {

class SdlWindow final : public WindowDevice {
public:
    // nullptr, and why, when no window can be had (no SDL2, no display).
    static std::unique_ptr<SdlWindow> open(const std::string& title, int scale, std::string* whyNot);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void waitForEvent(int milliseconds) override;
    void takeEvents(std::vector<WindowEvent>& events) override;
    int pictureScale() const override;
    void show(const Raster& picture, RowRange changed) override;
    void toggleFullScreen() override;
    void setTitle(const std::string& title) override;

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
