#pragma once
// The live sound through SDL2's audio: a 48 kHz mono stream of 16-bit samples, small buffers.
#include <memory>
#include <string>

#include "host/audio/LiveSound.h"

namespace vyn::audio {

std::unique_ptr<LiveSound> openSdlSound(Speaker& speaker, std::string* whyNot, double speed);

}  // namespace vyn::audio
