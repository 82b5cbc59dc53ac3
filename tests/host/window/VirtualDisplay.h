#pragma once
// A private X display for the window's tests: Xvfb of a given size with a small window
// manager (evilwm, for full screen) that has taken the display before a test goes on, and what
// a user does to a window on it: read its title, size and pixels, press a key in it, close it.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "render/Raster.h"
#include "support/RunProgram.h"

namespace vyn::test {

class VirtualDisplay {
public:
    // Starts Xvfb and the window manager and waits until the manager manages the screen.
    // installed() is false when Xvfb is not there; failure() says why a display that should
    // have come up did not (the manager's own words when it died).
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool installed() const { return installed_; }
    const std::string& failure() const { return failure_; }
    std::string name() const { return name_; }  // ":N", for DISPLAY

    // The top-level window whose title starts with `prefix`, once there (up to `seconds`).
    std::optional<Window> waitForWindow(const std::string& prefix, double seconds);
    std::string title(Window w);
    // Waits until the title is `title`; false after `seconds`.
    bool waitForTitle(Window w, const std::string& title, double seconds);
    void size(Window w, int& width, int& height);
    Raster pixels(Window w);
    // With `held` (a modifier key such as XK_Alt_L) pressed around it.
    void pressKey(Window w, KeySym key, KeySym held = NoSymbol);
    // What a window manager sends when its close button is pressed.
    void close(Window w);

private:
    std::optional<Window> find(Window under, const std::string& prefix);
    void startManager();

    bool installed_ = false;
    std::string failure_;
    TempFolder logs_;
    pid_t server_ = -1, manager_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// The program started in the background on a display; ended (SIGKILL) if still running when
// the object goes.
class LiveRun {
public:
    LiveRun(const std::vector<std::string>& args, const std::string& display);
    ~LiveRun();
    // The exit code, once it has ended within `seconds`.
    std::optional<int> waitForExit(double seconds);
    std::string errors() const;

private:
    pid_t pid_ = -1;
    std::optional<int> exit_;
    std::string errPath_;
};

}  // namespace vyn::test
