#pragma once
// An asciicast v2 recording being made: the header, then output, markers and size changes in
// time order, with long stills cut to the header's idle time limit.
#include <string>
#include <string_view>

#include "host/record/Asciicast.h"

namespace vyn::cast {

// The terminal modes the frames are drawn for (the cursor hidden, no auto-wrap), given a
// player before the first frame, as the live host sets them when it takes the terminal.
inline constexpr std::string_view kFrameModes = "\x1b[?25l\x1b[?7l";

class CastRecording {
public:
    explicit CastRecording(const Header& header);

    void output(double seconds, std::string_view bytes);
    void marker(double seconds, std::string_view label);
    void resize(double seconds, int columns, int rows);

    const std::string& text() const { return text_; }

private:
    std::string text_;
    IdleCap cap_;
};

}  // namespace vyn::cast
