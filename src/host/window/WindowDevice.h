#pragma once
// What the window host needs of a window: its events, a wait for one, showing a picture, full
// screen and the title. SdlWindow is the real one; tests use a simulated one.
#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/realtime/Wall.h"
#include "render/Raster.h"
#include "render/RasterScale.h"

namespace vyn::window {

struct WindowEvent {
    enum class Kind {
        key,     // a key went down
        closed,  // the window was closed
        exposed, // uncovered, resized or moved to another display: what it shows is lost
    };
    Kind kind;
    SDL_Keycode key = 0;
    std::uint16_t modifiers = 0;
    bool repeat = false;  // the key held down
};

class WindowDevice {
public:
    virtual ~WindowDevice() = default;

    virtual realtime::Wall now() { return realtime::WallClock::now(); }
    // Waits for an event for at most `milliseconds`.
    virtual void waitForEvent(int milliseconds) = 0;
    // The events that came, without waiting.
    virtual void takeEvents(std::vector<WindowEvent>& events) = 0;
    // The multiple of 720 x 540 the next picture must be made at, for the window's size now.
    virtual int pictureScale() const = 0;
    // `picture` is the raster made at pictureScale() and stretched to 4:3; only its rows
    // `changed` are new since the last one shown.
    virtual void show(const Raster& picture, RowRange changed) = 0;
    virtual void toggleFullScreen() = 0;
    virtual void setTitle(const std::string& title) = 0;
};

}  // namespace vyn::window
