#include "script/ToneSweep.h"

namespace vyn {

void PlayToneSweep(Console& console) {
    for (int i = 1; i <= 12; ++i) console.SoundTone((i + 1) * 50, 0.2);
}

}  // namespace vyn
