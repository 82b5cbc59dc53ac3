#include "host/window/WindowHost.h"

#include <algorithm>
#include <csignal>

#include "host/ChildProcess.h"
#include "host/window/WindowKeys.h"
#include "render/TextBlink.h"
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
    const bool blinkOn = blinkShown(at);
    const auto cursor = m.visibleCursor();
    if (scale_ != scale || raster_.pixels.empty()) {
        raster_ = renderRaster(m, options);
        scaled_ = scaleRaster(raster_, scaling);
        window_.show(scaled_, {0, scaled_.height - 1});
    } else {
        // The text rows that may look different: written since the last picture, blinking when
        // the phase turned, and the cursor's, old and new.
        int first = kTextRows, last = -1;
        for (int row = 0; row < kTextRows; ++row) {
            const bool cursorRow = (cursor && cursor->row == row) || (shownCursor_ && shownCursor_->row == row);
            if (cursorRow || m.rowChangedSince(row, shownStamp_) || (blinkOn != shownBlinkOn_ && rowBlinks(m, row))) {
                first = std::min(first, row);
                last = row;
            }
        }
        RowRange changed{0, -1};
        if (first <= last) {
            renderRasterRows(m, options, first, last, raster_);
            changed = rescaleRows(raster_, scaling, {first * kCellHeight, (last + 1) * kCellHeight - 1}, scaled_);
        }
        window_.show(scaled_, changed);
    }
    scale_ = scale;
    shownStamp_ = m.screenStamp();
    shownBlinkOn_ = blinkOn;
    shownCursor_ = cursor;
    return nextRasterChange(m, at);
}

// The child has no screen of ours: it runs detached, and its complaint is the outcome's.
ChildOutcome WindowHost::runChild(const ChildCommand& command) { return runChildProcess(command, ChildStreams::detached); }

void WindowHost::sceneStarted(std::string_view scene) { window_.setTitle(windowTitle(scene)); }

}  // namespace vyn::window
