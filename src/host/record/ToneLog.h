#pragma once
// The tone log: what the speaker did, as text.
#include <string>
#include <vector>

#include "pc/Speaker.h"

namespace vyn {

// One line per speaker change: emulated seconds (6 decimals), frequency in Hz (2 decimals, 0
// when the speaker falls silent).
std::string formatToneLog(const std::vector<SpeakerChange>& timeline);

}  // namespace vyn
