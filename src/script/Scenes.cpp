#include "script/Scenes.h"

#include <array>

namespace vyn {
namespace {

constexpr std::array<SceneInfo, 10> kScenes{{
    {Scene::title, "title", "the logo in cycling colours, until a key"},
    {Scene::introduction, "introduction", "the three step formula, the puzzle of programming topics, VYN's offer"},
    {Scene::menu, "menu", "the information menu: 1 to 5 choose a tour, Q the closing"},
    {Scene::music, "music", "tour 1: the VYN Duduv Eroz music test"},
    {Scene::phone, "phone", "tour 1 continued: the random phone number generator"},
    {Scene::tally, "tally", "tour 2: the Tally perceptual test"},
    {Scene::viewer, "viewer", "tour 3: VYN PanelSight, handing over to the viewer program"},
    {Scene::company, "company", "page 4: who's VYN Research?"},
    {Scene::price, "price", "page 5: how much does it cost?"},
    {Scene::closing, "closing", "the order line, the number dialled, the invitation to see the demo again"},
}};

}  // namespace

std::span<const SceneInfo> sceneTable() { return kScenes; }

const SceneInfo& sceneInfo(Scene scene) { return kScenes[static_cast<std::size_t>(scene)]; }

const SceneInfo* findScene(std::string_view name) {
    for (const SceneInfo& info : kScenes)
        if (info.name == name) return &info;
    return nullptr;
}

void StartScene(Demo& demo, Scene scene) { demo.machine().startScene(sceneInfo(scene).name); }

}  // namespace vyn
