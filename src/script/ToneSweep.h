#pragma once
// The rising tone that announces a panel: twelve short tones from 100 to 650 Hz.
#include "console/Console.h"

namespace vyn {

void PlayToneSweep(Console& console);

}  // namespace vyn
