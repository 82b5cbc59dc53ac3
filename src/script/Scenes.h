#pragma once
// The scenes of the show, in the order a run meets them: what the host is told as each begins
// (recordings mark them, --start begins at one), with a line saying what each shows.
#include <span>
#include <string_view>

#include "script/Demo.h"

namespace vyn {

enum class Scene { title, introduction, menu, music, phone, tally, viewer, company, price, closing };

struct SceneInfo {
    Scene scene;
    std::string_view name;
    std::string_view description;
};

std::span<const SceneInfo> sceneTable();
const SceneInfo& sceneInfo(Scene scene);
// nullptr when no scene has that name.
const SceneInfo* findScene(std::string_view name);

// Tells the machine, and so the host, that `scene` begins.
void StartScene(Demo& demo, Scene scene);

}  // namespace vyn
