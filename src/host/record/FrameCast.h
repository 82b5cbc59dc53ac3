#pragma once
// A cast of the screen's frames at their emulated times (headless, and in a window): the
// terminal renderer's bytes for each change of the screen, looked at 60 times a second of
// emulated time and whenever a blink phase turns, at most 60 frames a second; a marker at the
// start of every scene. Time 0 is when the recording begins (the scene the run begins at).
#include <optional>

#include "host/record/CastRecording.h"
#include "host/terminal/FrameRenderer.h"
#include "pc/FrameObserver.h"
#include "pc/Machine.h"

namespace vyn::cast {

// At most 60 frames a second, as live.
inline constexpr Time kFrameInterval = kUnitsPerSecond / 60;

class FrameCast final : public FrameObserver {
public:
    FrameCast(const Header& header, terminal::ColourDepth colours);

    // Cast time 0 is emulated time `origin`; before the machine is observed.
    void startAt(Time origin) { origin_ = origin; }

    Time nextLook() const override;
    void look(const Machine& machine) override;
    void sceneStarted(const Machine& machine, std::string_view name) override;
    // The screen as the run ended.
    void finish(const Machine& machine);

    const std::string& text() const { return cast_.text(); }

private:
    bool changed(const Machine& m, bool blinkOn) const;
    void present(const Machine& m);

    CastRecording cast_;
    terminal::FrameRenderer renderer_;
    terminal::Frame frame_{};
    struct Shown {
        ScreenStamp stamp;
        bool blinkOn;
        std::optional<Machine::CursorCell> cursor;
    };
    std::optional<Shown> shown_;
    bool blinking_ = false;
    Time origin_ = 0;
    Time lastLook_ = 0;
    std::optional<Time> lastFrame_;
    std::optional<Time> pendingAt_;  // a change waits for its frame until then
};

}  // namespace vyn::cast
