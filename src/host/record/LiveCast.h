#pragma once
// The cast of a live run: what the terminal host sent the terminal, at the wall-clock times it
// sent it, with the terminal's size changes and a marker at the start of every scene.
#include <optional>

#include "host/record/CastRecording.h"
#include "host/terminal/FrameTap.h"

namespace vyn::cast {

class LiveCast final : public terminal::FrameTap {
public:
    // The header's size is the terminal's when the host starts.
    explicit LiveCast(const Header& header) : header_(header) {}

    void started(terminal::Wall at, terminal::TerminalSize size) override;
    void resized(terminal::Wall at, terminal::TerminalSize size) override;
    void sent(terminal::Wall at, std::string_view bytes) override;
    void sceneStarted(terminal::Wall at, std::string_view name) override;

    // Empty until the host has started.
    std::string text() const { return cast_ ? cast_->text() : std::string(); }

private:
    double secondsAt(terminal::Wall at) const;

    Header header_;
    terminal::Wall start_{};
    std::optional<CastRecording> cast_;
};

}  // namespace vyn::cast
