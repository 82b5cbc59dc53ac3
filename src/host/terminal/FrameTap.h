#pragma once
// What the terminal host sends the terminal, for a recording of the run as it was seen: the
// size at the start and at every change, each frame's bytes, and where scenes begin, all at
// wall-clock times.
#include <string_view>

#include "host/terminal/TerminalDevice.h"

namespace vyn::terminal {

class FrameTap {
public:
    virtual ~FrameTap() = default;

    virtual void started(Wall at, TerminalSize size) = 0;
    virtual void resized(Wall at, TerminalSize size) = 0;
    virtual void sent(Wall at, std::string_view bytes) = 0;
    virtual void sceneStarted(Wall at, std::string_view name) = 0;
};

}  // namespace vyn::terminal
