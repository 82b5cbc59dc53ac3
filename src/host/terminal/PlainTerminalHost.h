#pragma once
// The show live in a terminal as lines of text instead of its picture: for a screen reader or
// a braille display following the terminal, and for a terminal that cannot place its cursor.
// The real-time core (host/realtime) with the terminal as a device that draws nothing: what a
// sighted viewer reads (the narration, render/Narration.h) is printed a line at a time as it
// is told, the keys are read as in the picture's terminal (Space, Q, the menu's keys, Esc),
// and the terminal gets no escape sequence at all, only its input modes changed and given
// back on every way out.
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/LiveDevice.h"
#include "host/realtime/RealtimeHost.h"
#include "host/record/NarrationRecorder.h"
#include "host/terminal/FrameTap.h"
#include "host/terminal/KeyReader.h"
#include "host/terminal/TerminalDevice.h"

namespace vyn::terminal {

struct PlainTerminalOptions {
    bool utf8 = true;  // the locale's character set is UTF-8; else ASCII stand-ins
    double speed = 1;  // emulated time against the wall clock
};

// A told line as the terminal prints it: each of its lines (a heading as "Scene: NAME") on a
// line of its own, ended by CR LF (the terminal's output is not post-processed), in UTF-8 or
// with an ASCII stand-in for every other character.
std::string plainLines(const NarratedLine& line, bool utf8);

class PlainTerminalHost final : public realtime::LiveDevice, public realtime::RealtimeHost {
public:
    PlainTerminalHost(TerminalDevice& device, PlainTerminalOptions options);

    // Tells `tap` what the terminal is sent from the start on; it must outlive the run.
    void tapFrames(FrameTap& tap) { tap_ = &tap; }
    // The narration watches `machine` from its start (see NarrationRecorder).
    void watch(Machine& machine);
    // Takes the terminal; the narration and emulated time run from here.
    void start(Machine& machine);
    // The rest of the narration (the order line and number after Q), then the terminal as
    // it was found.
    void finish(Machine& machine);

    Wall now() override { return device_.now(); }
    void sleepUntil(const Machine& machine, Wall deadline) override;
    void takeEvents(std::vector<realtime::LiveEvent>& events) override;
    Wall nextDeadline() const override { return keys_.deadline(); }
    // Draws nothing: the lines are printed as they are told.
    Time present(const Machine&, Time) override { return kNever; }
    // When the narration may next tell something: the core wakes for it while the program waits.
    Time nextWake(const Machine& machine) const override;
    ChildOutcome runChild(const ChildCommand& command) override;
    using realtime::RealtimeHost::runChild;
    void sceneStarted(std::string_view name) override;
    using realtime::RealtimeHost::sceneStarted;

private:
    void actOnSignal(int signo, std::vector<realtime::LiveEvent>& events);
    void suspend(std::vector<realtime::LiveEvent>& events);
    void told(const NarratedLine& line);
    void send(const std::string& bytes);

    TerminalDevice& device_;
    PlainTerminalOptions options_;
    KeyReader keys_;
    FrameTap* tap_ = nullptr;
    std::optional<NarrationRecorder> narration_;
    std::vector<realtime::LiveEvent> pending_;  // happenings outside takeEvents (a child's end)
};

}  // namespace vyn::terminal
