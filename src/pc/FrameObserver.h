#pragma once
// Something that watches the screen as the run goes (a recording, the narration): the machine
// shows it the screen at the emulated times it asks for, during busy work as well as while the
// program waits, and never lets it change when the program's own checks run. So a run that is
// recorded is, moment for moment, the run that is not.
#include <string_view>

#include "pc/EmulatedTime.h"

namespace vyn {

class Machine;

class FrameObserver {
public:
    virtual ~FrameObserver() = default;

    // When it next wants to look at the machine, later than the last look (kNever: not again
    // unless a scene begins).
    virtual Time nextLook() const = 0;
    // The machine as it stands at machine.now().
    virtual void look(const Machine& machine) = 0;
    // A scene of the show begins now.
    virtual void sceneStarted(const Machine& machine, std::string_view name) = 0;
};

}  // namespace vyn
