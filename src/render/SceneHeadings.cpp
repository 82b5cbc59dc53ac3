#include "render/SceneHeadings.h"

#include <array>
#include <utility>

namespace vyn {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kHeadings{{
    {"title", "Title"},
    {"introduction", "Introduction"},
    {"menu", "Information menu"},
    {"music", "VYN Duduv Eroz tour"},
    {"phone", "Random phone number generator tour"},
    {"tally", "Tally tour"},
    {"viewer", "VYN PanelSight tour"},
    {"company", "Company page"},
    {"price", "Price page"},
    {"closing", "Closing"},
}};

}  // namespace

std::string sceneHeading(std::string_view scene) {
    for (const auto& [name, heading] : kHeadings)
        if (name == scene) return std::string(heading);
    std::string said(scene);
    if (!said.empty() && said[0] >= 'a' && said[0] <= 'z') said[0] = static_cast<char>(said[0] - 'a' + 'A');
    return said;
}

}  // namespace vyn
