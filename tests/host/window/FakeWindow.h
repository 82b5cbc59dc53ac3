#pragma once
// A window on a simulated clock: waiting for an event jumps the clock to the end of the wait or
// to the next scheduled event, and every picture shown is counted.
#include <map>

#include "host/window/WindowDevice.h"

namespace vyn::window {

class FakeWindow final : public WindowDevice {
public:
    const realtime::Wall start = realtime::Wall{} + std::chrono::hours(1);
    realtime::Wall clock = start;
    int shown = 0, waits = 0;
    std::multimap<realtime::Wall, WindowEvent> pending;

    realtime::Wall at(double s) const {
        return start + std::chrono::duration_cast<realtime::Wall::duration>(std::chrono::duration<double>(s));
    }
    double seconds() const { return std::chrono::duration<double>(clock - start).count(); }

    realtime::Wall now() override { return clock; }
    void waitForEvent(int milliseconds) override {
        ++waits;
        const realtime::Wall until = clock + std::chrono::milliseconds(milliseconds);
        clock = !pending.empty() && pending.begin()->first < until ? std::max(clock, pending.begin()->first) : until;
    }
    void takeEvents(std::vector<WindowEvent>& events) override {
        while (!pending.empty() && pending.begin()->first <= clock) {
            events.push_back(pending.begin()->second);
            pending.erase(pending.begin());
        }
    }
    int pictureScale() const override { return 1; }
    void show(const Raster&, RowRange) override { ++shown; }
    void toggleFullScreen() override {}
    void setTitle(const std::string&) override {}
};

}  // namespace vyn::window
