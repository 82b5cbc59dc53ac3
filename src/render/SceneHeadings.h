#pragma once
// What the narration says as a scene of the show begins: the scene's name (as the show tells
// its host, and --list-scenes lists) in words.
#include <string>
#include <string_view>

namespace vyn {

// "menu" is "Information menu"; a name the table does not know is said as it is, with a
// capital first letter.
std::string sceneHeading(std::string_view scene);

}  // namespace vyn
