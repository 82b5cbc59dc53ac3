#pragma once
// The live sound of a terminal or window run: the speaker through the sound device, unless
// --mute or a picture shown alone (which makes no sound, so no device is opened nor SDL
// loaded); when none can be had, one line says the show runs silent, and why.
#include <memory>

#include "app/Options.h"
#include "host/audio/LiveSound.h"

namespace vyn {

std::unique_ptr<audio::LiveSound> startSound(const Options& options, Speaker& speaker);

}  // namespace vyn
