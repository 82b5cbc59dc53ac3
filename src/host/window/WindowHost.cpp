#include "host/window/WindowHost.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "host/ChildProcess.h"
#include "host/Files.h"
#include "host/IdleEnd.h"
#include "host/window/WindowKeys.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"

namespace vyn::window {
namespace {

using terminal::WallClock;

constexpr auto kGlanceInterval = std::chrono::milliseconds(1);
// SDL's event wait does not return for a signal, so a wait looks at the signals this often.
constexpr int kLongestWaitMilliseconds = 100;

std::atomic<int> caughtSignal{0};

extern "C" void noteSignal(int signo) { caughtSignal.store(signo); }

void catchSignal(int signo, struct sigaction* saved) {
    struct sigaction action{};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signo, &action, saved);
}

}  // namespace

std::string windowTitle(std::string_view scene) {
    return scene.empty() ? "vyndemo" : "vyndemo: " + std::string(scene);
}

WindowHost::WindowHost(SdlWindow& window, PictureSettings picture, double speed)
    : window_(window), picture_(picture), clock_(speed) {
    caughtSignal.store(0);
    catchSignal(SIGINT, &savedInt_);
    catchSignal(SIGTERM, &savedTerm_);
    catchSignal(SIGHUP, &savedHup_);
}

WindowHost::~WindowHost() {
    ::sigaction(SIGINT, &savedInt_, nullptr);
    ::sigaction(SIGTERM, &savedTerm_, nullptr);
    ::sigaction(SIGHUP, &savedHup_, nullptr);
}

void WindowHost::start(Machine& m) {
    const Wall now = WallClock::now();
    clock_.start(m.now(), now);
    nextCheck_ = m.now() + kBusyCheck;
    m.recheck();
    present(m, now);
}

void WindowHost::finish(Machine& m) { present(m, WallClock::now()); }

// --- input --------------------------------------------------------------------------------

bool WindowHost::service(Machine& m, KeyUse use, Time latest) {
    if (const int signo = caughtSignal.exchange(0)) throw ProgramEnded{signo == SIGINT ? kInterruptedExit : 128 + signo};
    bool delivered = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: throw ProgramEnded{kInterruptedExit};
        case SDL_WINDOWEVENT:
            // Uncovered, resized or moved to another display: draw it afresh.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                shown_.reset();
            break;
        case SDL_KEYDOWN: {
            const auto input = windowInput(event.key.keysym.sym, event.key.keysym.mod);
            if (!input) break;
            switch (input->kind) {
            case WindowInput::Kind::interrupt: throw ProgramEnded{kInterruptedExit};
            case WindowInput::Kind::toggleFullScreen:
                if (!event.key.repeat) window_.toggleFullScreen();
                break;
            case WindowInput::Kind::key:
                if (use == KeyUse::atItsTime)
                    m.advanceTo(std::clamp(clock_.emulatedAt(WallClock::now()), m.now(), std::max(m.now(), latest)));
                m.pressKey(input->key.scanCode, input->key.ascii);
                delivered = true;
                break;
            }
            break;
        }
        default: break;
        }
    }
    return delivered;
}

void WindowHost::sleepUntil(Wall deadline) {
    const Wall now = WallClock::now();
    if (deadline <= now) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(wait, kLongestWaitMilliseconds)));
}

void WindowHost::glance(Machine& m) {
    const Wall now = WallClock::now();
    if (now - lastGlance_ < kGlanceInterval) return;
    lastGlance_ = now;
    service(m, KeyUse::now, m.now());
    presentIfDue(m, WallClock::now());
}

// --- time ---------------------------------------------------------------------------------

bool WindowHost::waitFor(Machine& m, Time target, bool returnOnKey) {
    for (;;) {
        const Wall now = WallClock::now();
        if (clock_.emulatedAt(now) >= target) {
            glance(m);
            return false;
        }
        presentIfDue(m, now);
        sleepUntil(wakeTime(m, WallClock::now(), target));
        const bool keyCame = service(m, returnOnKey ? KeyUse::atItsTime : KeyUse::now, target);
        if (keyCame && returnOnKey) return true;
    }
}

void WindowHost::idle(Machine& m, Time target) { endIdle(m, target, waitFor(m, target, true), nextCheck_, kBusyCheck); }

void WindowHost::busy(Machine& m) {
    nextCheck_ = m.now() + kBusyCheck;
    if (m.now() > clock_.emulatedAt(WallClock::now())) waitFor(m, m.now(), false);
    else glance(m);
}

Time WindowHost::nextCheck(const Machine&) const { return nextCheck_; }

void WindowHost::noKeyWaiting(Machine& m) { glance(m); }

ChildOutcome WindowHost::runChild(Machine& m, const ChildCommand& command) {
    // The child has no screen of ours: it runs detached, and its complaint is the outcome's.
    const Wall started = WallClock::now();
    ChildOutcome outcome = runChildProcess(command, ChildStreams::detached);
    const Time resumeAt = m.now() + clock_.emulatedDuration(WallClock::now() - started);
    nextCheck_ = resumeAt + kBusyCheck;
    m.advanceTo(resumeAt);
    return outcome;
}

void WindowHost::sceneStarted(Machine&, std::string_view scene) { window_.setTitle(windowTitle(scene)); }

NewFile WindowHost::createNewFile(Machine&, const std::string& name, std::string_view contents) {
    return createNewFileHere(name, contents);
}

// --- frames -------------------------------------------------------------------------------

Time WindowHost::shownTime(const Machine& m, Wall now) const { return std::max(m.now(), clock_.emulatedAt(now)); }

bool WindowHost::frameNeeded(const Machine& m, Wall now) const {
    if (!shown_) return true;
    if (shown_->generation != m.videoGeneration() || shown_->page != m.displayedPage().data()) return true;
    return shownTime(m, now) >= shown_->validUntil || shown_->scale != window_.pictureScale();
}

void WindowHost::present(Machine& m, Wall now) {
    const Time at = shownTime(m, now);
    RasterOptions options = picture_.raster;
    options.shownAt = at;
    const int scale = window_.pictureScale();
    const RasterScaling scaling{.scale = scale, .aspect = true};
    Raster raster = renderRaster(m, options);
    RowRange changed{0, raster.height - 1};  // rows of the raster, then of the scaled picture
    if (!shown_ || shown_->scale != scale || raster_.pixels.size() != raster.pixels.size()) {
        scaled_ = scaleRaster(raster, scaling);
        changed = {0, scaled_.height - 1};
    } else {
        const std::size_t rowBytes = 3u * static_cast<std::size_t>(raster.width);
        const auto sameRow = [&](int y) {
            const auto at = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes);
            return std::equal(raster.pixels.begin() + at, raster.pixels.begin() + at + static_cast<std::ptrdiff_t>(rowBytes),
                              raster_.pixels.begin() + at);
        };
        while (changed.first <= changed.last && sameRow(changed.first)) ++changed.first;
        while (changed.last >= changed.first && sameRow(changed.last)) --changed.last;
        changed = changed.first <= changed.last ? rescaleRows(raster, scaling, changed, scaled_) : RowRange{0, -1};
    }
    window_.show(scaled_, changed);
    raster_ = std::move(raster);
    pacer_.presented(now);
    shown_ = Shown{m.videoGeneration(), m.displayedPage().data(), nextRasterChange(m, at), scale};
}

void WindowHost::presentIfDue(Machine& m, Wall now) {
    if (frameNeeded(m, now) && pacer_.due(now)) present(m, now);
}

Wall WindowHost::wakeTime(const Machine& m, Wall now, Time target) const {
    Wall wake = clock_.wallAt(target);
    if (frameNeeded(m, now)) wake = std::min(wake, pacer_.dueAt());
    if (shown_) wake = std::min(wake, clock_.wallAt(shown_->validUntil));
    return wake;
}

}  // namespace vyn::window
