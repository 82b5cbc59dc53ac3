#pragma once
// Something that records a headless run as it goes (a cast, a video): the host shows it the
// machine at the times it asks for and, while busy work may change the screen, every
// millisecond of emulated time; it never changes the machine.
#include <string_view>

#include "pc/Machine.h"

namespace vyn {

class Recorder {
public:
    virtual ~Recorder() = default;

    // When it next needs to see the machine even if nothing changes (kNever: only then).
    virtual Time nextLook() const = 0;
    // The machine as of machine.now().
    virtual void look(const Machine& machine) = 0;
    // A scene of the show begins now.
    virtual void sceneStarted(const Machine& machine, std::string_view name) = 0;
    // The run ended at machine.now().
    virtual void finish(const Machine& machine) = 0;
};

// How often busy work is looked at while something records: the picture of a transition is
// caught within a millisecond of the write that made it.
inline constexpr Time kRecordingCheck = kUnitsPerSecond / 1000;

}  // namespace vyn
