#pragma once
// The cast of a headless run: the terminal renderer's bytes for each frame at the emulated
// time it would have been shown live (a change shown at once when the last frame is a frame
// interval old, otherwise when it becomes so; blinking included), and a marker at the start
// of every scene.
#include <optional>

#include "host/record/CastRecording.h"
#include "host/record/Recorder.h"
#include "host/terminal/FrameRenderer.h"

namespace vyn::cast {

// At most 60 frames a second, as live.
inline constexpr Time kFrameInterval = kUnitsPerSecond / 60;

class HeadlessCast final : public Recorder {
public:
    HeadlessCast(const Header& header, terminal::ColourDepth colours);

    // Cast time 0 is emulated time `origin` (a run that begins at a later scene gets there
    // unseen); 0 unless told.
    void startAt(Time origin) { origin_ = origin; }

    Time nextLook() const override;
    void look(const Machine& machine) override;
    void sceneStarted(const Machine& machine, std::string_view name) override;
    void finish(const Machine& machine) override;

    const std::string& text() const { return cast_.text(); }

private:
    bool changed(const Machine& m, bool blinkOn) const;
    void present(const Machine& m);

    CastRecording cast_;
    terminal::FrameRenderer renderer_;
    terminal::Frame frame_{};
    struct Shown {
        std::uint64_t generation;
        const std::uint8_t* page;
        bool blinkOn;
    };
    std::optional<Shown> shown_;
    bool blinking_ = false;
    Time origin_ = 0;
    Time lastLook_ = 0;
    std::optional<Time> lastFrame_;
    std::optional<Time> pendingAt_;  // a change waits for its frame until then
};

}  // namespace vyn::cast
