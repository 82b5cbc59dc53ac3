#pragma once
// --show NAME: instead of the show, one of the 24 stored pictures on the screen until a key,
// so that a person can look at each image as the demo would paste it.
#include <optional>
#include <string>
#include <string_view>

#include "app/Program.h"

namespace vyn {

// The 24 image names in image order, one per line (for --show list).
std::string imageListText();
// The body that expands the image into a picture buffer, pastes it onto the screen and waits
// for a key; nullopt when no image has that name.
std::optional<ProgramBody> showImageBody(std::string_view name);

}  // namespace vyn
