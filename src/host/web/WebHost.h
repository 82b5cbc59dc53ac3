#pragma once
// The host that runs the show in a web page: the real-time core (host/realtime) with the page
// as its device. What is the page's own: the show's waits become turns given back to the
// browser, so the page stays alive while the PC waits; what changed of the picture drawn as
// pixels; keys from the page's keyboard and touch keys; the speaker into the page's sound; the
// page told which keys the program reads; the show's text told to the page as it is told,
// for a screen reader; while the tab is out of sight emulated time stands still.
#include <optional>

#include "host/realtime/LiveDevice.h"
#include "host/realtime/RealtimeHost.h"
#include "host/record/NarrationRecorder.h"
#include "host/web/Page.h"
#include "host/web/PagePicture.h"
#include "host/web/WebSound.h"

namespace vyn::web {

using realtime::Wall;

class WebHost final : public realtime::LiveDevice, public realtime::RealtimeHost {
public:
    // Busy work gives the browser a turn at least this often (milliseconds of the page's clock).
    static constexpr double kLongestTurn = 25;

    explicit WebHost(Page& page);

    // The narration watches `machine` from its start (see NarrationRecorder).
    void watch(Machine& machine);
    // Emulated time runs from here, with the machine's screen on the page, its sound and its
    // text.
    void start(Machine& machine);
    // The last frame, the sound up to the end and the rest of the text.
    void finish(Machine& machine);

    // The core's device.
    Wall now() override;
    void sleepUntil(const Machine& machine, Wall deadline) override;
    void takeEvents(std::vector<realtime::LiveEvent>& events) override;
    Time present(const Machine& machine, Time at) override;
    // When the narration may next tell something: the core wakes for it while the program waits.
    Time nextWake(const Machine& machine) const override;
    // A page has no programs to run beside the show.
    ChildOutcome runChild(const ChildCommand&) override { return {false, 127, ""}; }
    using realtime::RealtimeHost::runChild;
    void sceneStarted(std::string_view name) override { page_.sceneStarted(name); }
    using realtime::RealtimeHost::sceneStarted;
    void breathe(const Machine& machine) override;
    void keysRead(Machine&, std::string_view context) override { page_.keysRead(context); }

private:
    void turn(const Machine& m, double milliseconds);
    void told(const NarratedLine& line);

    Page& page_;
    std::optional<WebSound> sound_;
    double lastTurn_ = 0;
    PagePicture picture_;
    std::optional<NarrationRecorder> narration_;
};

}  // namespace vyn::web
