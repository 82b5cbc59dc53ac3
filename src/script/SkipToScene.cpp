#include "script/SkipToScene.h"

#include "pc/Keys.h"
#include "pc/Machine.h"

namespace vyn {
namespace {

// The menu's choice that leads to `target`; nullptr for the scenes before the menu's wait.
const char* menuChoiceFor(Scene target) {
    switch (target) {
    case Scene::music:
    case Scene::phone: return "1";
    case Scene::tally: return "2";
    case Scene::viewer: return "3";
    case Scene::company: return "4";
    case Scene::price: return "5";
    case Scene::closing: return "Q";
    case Scene::title:
    case Scene::introduction:
    case Scene::menu: break;
    }
    return nullptr;
}

void press(Machine& machine, const char* name) {
    const KeyStroke key = *keyForName(name);
    machine.pressKey(key.scanCode, key.ascii);
}

}  // namespace

SkipToScene::SkipToScene(Scene target, Host& host, std::function<void(Machine&)> arrive)
    : target_(sceneInfo(target)), host_(host), arrive_(std::move(arrive)) {}

void SkipToScene::idle(Machine& machine, Time target) { machine.advanceTo(target); }

// The menu waits for its choice, pressed again if the menu's flush dropped it. The timed waits
// on the way run out, as when nobody touches the keyboard.
void SkipToScene::noKeyWaiting(Machine& machine) {
    if (machine.scene() == "menu")
        if (const char* choice = menuChoiceFor(target_.scene)) press(machine, choice);
}

// No scene on the way to another runs a child; should one, the real host serves it.
ChildOutcome SkipToScene::runChild(Machine& machine, const ChildCommand& command) {
    return host_.runChild(machine, command);
}

void SkipToScene::sceneStarted(Machine& machine, std::string_view scene) {
    // The title's key is there from the start, as if pressed at once: the title ends at its
    // first look for a key.
    if (scene == "title") press(machine, "Enter");
    if (scene != target_.name) return;
    machine.attach(host_);  // and so this is the last scene this stand-in hears of
    if (arrive_) arrive_(machine);
    host_.sceneStarted(machine, scene);
}

void attachFromScene(Machine& machine, Host& host, Scene start, std::optional<SkipToScene>& skip,
                     const std::function<void(Machine&)>& arrive) {
    if (start == Scene::title) {
        machine.attach(host);
        if (arrive) arrive(machine);
        return;
    }
    skip.emplace(start, host, arrive);
    machine.attach(*skip);
}

}  // namespace vyn
