#pragma once
// Where a run that begins at a later scene spends its way there: the show itself runs from the
// start, so that every buffer, the random generator, the data table's position and the screen
// are exactly what the show leaves them on the way, but on a quiet stand-in host that never
// sleeps, draws or sounds, and that presses only the keys leading to the scene (a key waiting
// for the title from the start, the scene's choice on the menu). When the scene begins, the
// real host takes over.
#include <functional>
#include <optional>

#include "pc/Host.h"
#include "script/Scenes.h"

namespace vyn {

class SkipToScene final : public Host {
public:
    // `arrive` runs when the scene begins, after the machine is attached to `host` and before
    // `host` is told of the scene: a real-time host starts its clock and takes the screen there.
    SkipToScene(Scene target, Host& host, std::function<void(Machine&)> arrive = {});

    void idle(Machine& machine, Time target) override;
    void busy(Machine&) override {}
    Time nextCheck(const Machine&) const override { return kNever; }
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;
    void sceneStarted(Machine& machine, std::string_view scene) override;

private:
    const SceneInfo& target_;
    Host& host_;
    std::function<void(Machine&)> arrive_;
};

// Attaches `host` to `machine`, through a SkipToScene held in `skip` when the run begins at a
// later scene than the title. `arrive` runs at the scene's beginning (at once for the title).
void attachFromScene(Machine& machine, Host& host, Scene start, std::optional<SkipToScene>& skip,
                     const std::function<void(Machine&)>& arrive = {});

}  // namespace vyn
