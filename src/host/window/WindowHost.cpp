#include "host/window/WindowHost.h"

#include <algorithm>
#include <csignal>

#include "host/ChildProcess.h"
#include "host/window/WindowKeys.h"
#include "pc/Machine.h"

namespace vyn::window {
namespace {

using realtime::LiveEvent;

}  // namespace

std::string windowTitle(std::string_view scene) {
    return scene.empty() ? "vyndemo" : "vyndemo: " + std::string(scene);
}

WindowHost::WindowHost(WindowDevice& window, PictureSettings picture, double speed)
    : realtime::RealtimeHost(*this, speed), window_(window), picture_(picture) {}

void WindowHost::sleepUntil(const Machine&, Wall deadline) {
    const Wall now = window_.now();
    if (deadline <= now) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    window_.waitForEvent(static_cast<int>(std::min<long long>(wait, kLongestWaitMilliseconds)));
}

void WindowHost::actOnSignal(int signo, std::vector<LiveEvent>& events) {
    switch (signo) {
    case SIGINT: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::interrupted}); break;
    case SIGTERM: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::terminated}); break;
    case SIGHUP: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::hungUp}); break;
    case SIGTSTP:
        // Ctrl-Z in the terminal the window was started from: stop as job control expects, the
        // show's time with us.
        events.push_back({LiveEvent::Kind::hold, {}, window_.now()});
        signals_.stopProcess();
        events.push_back({LiveEvent::Kind::resume, {}, window_.now()});
        break;
    case SIGCONT: events.push_back({LiveEvent::Kind::restart, {}, window_.now()}); break;
    default: break;
    }
}

void WindowHost::takeEvents(std::vector<LiveEvent>& events) {
    for (const int signo : signals_.take()) actOnSignal(signo, events);
    windowEvents_.clear();
    window_.takeEvents(windowEvents_);
    for (const WindowEvent& e : windowEvents_) {
        switch (e.kind) {
        case WindowEvent::Kind::closed: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::interrupted}); break;
        case WindowEvent::Kind::exposed: events.push_back({LiveEvent::Kind::redraw}); break;
        case WindowEvent::Kind::key: {
            const auto input = windowInput(e.key, e.modifiers);
            if (!input) break;
            switch (input->kind) {
            case WindowInput::Kind::interrupt: events.push_back({LiveEvent::Kind::end, {}, {}, ExitCode::interrupted}); break;
            case WindowInput::Kind::toggleFullScreen:
                if (!e.repeat) window_.toggleFullScreen();
                break;
            case WindowInput::Kind::key: events.push_back({LiveEvent::Kind::key, input->key, window_.now()}); break;
            }
            break;
        }
        }
    }
}

Time WindowHost::present(const Machine& m, Time at) {
    RasterOptions options = picture_.raster;
    options.shownAt = at;
    const int scale = window_.pictureScale();
    const RasterScaling scaling{.scale = scale, .aspect = true};
    Raster raster = renderRaster(m, options);
    RowRange changed{0, raster.height - 1};  // rows of the raster, then of the scaled picture
    if (scale_ != scale || raster_.pixels.size() != raster.pixels.size()) {
        scaled_ = scaleRaster(raster, scaling);
        changed = {0, scaled_.height - 1};
    } else {
        const std::size_t rowBytes = 3u * static_cast<std::size_t>(raster.width);
        const auto sameRow = [&](int y) {
            const auto from = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes);
            return std::equal(raster.pixels.begin() + from, raster.pixels.begin() + from + static_cast<std::ptrdiff_t>(rowBytes),
                              raster_.pixels.begin() + from);
        };
        while (changed.first <= changed.last && sameRow(changed.first)) ++changed.first;
        while (changed.last >= changed.first && sameRow(changed.last)) --changed.last;
        changed = changed.first <= changed.last ? rescaleRows(raster, scaling, changed, scaled_) : RowRange{0, -1};
    }
    window_.show(scaled_, changed);
    raster_ = std::move(raster);
    scale_ = scale;
    return nextRasterChange(m, at);
}

// The child has no screen of ours: it runs detached, and its complaint is the outcome's.
ChildOutcome WindowHost::runChild(const ChildCommand& command) { return runChildProcess(command, ChildStreams::detached); }

void WindowHost::sceneStarted(std::string_view scene) { window_.setTitle(windowTitle(scene)); }

}  // namespace vyn::window
