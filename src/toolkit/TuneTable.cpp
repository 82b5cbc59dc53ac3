// The ten built-in tunes and their player, which drives timer channel 2 and the speaker gate.
#include <array>

#include "toolkit/Toolkit.h"

namespace vyn {
namespace {

// Each tune: minus its number, its note count, then frequency (Hz) and duration (ticks) pairs.
constexpr std::array<std::int16_t, 100> kTuneTable{
    -1, 1, 100, 5,
    -2, 1, 200, 5,
    -3, 1, 400, 5,
    -4, 1, 800, 5,
    -5, 1, 1600, 5,
    -6, 4, 659, 1, 523, 1, 659, 1, 523, 1,
    -7, 10, 300, 1, 350, 1, 400, 1, 450, 1, 500, 1, 550, 1, 600, 1, 650, 1, 700, 1, 750, 1,
    -8, 8, 1000, 1, 1100, 1, 1200, 1, 1300, 1, 1400, 1, 1500, 1, 1600, 1, 1700, 1,
    -9, 6, 200, 1, 400, 1, 800, 1, 1600, 1, 3200, 1, 6400, 1,
    -10, 7, 220, 1, 330, 1, 440, 1, 660, 1, 880, 1, 1319, 1, 1760, 1,
};

}  // namespace

void Toolkit::PlayTune(std::int16_t tune) {
    machine_.spend(machine_.costs().toolkitCall);
    WaitTicks(1);  // start on a tick boundary, even for a tune that does not exist
    const auto number = static_cast<std::uint16_t>(tune);
    if (number == 0 || number > 10) {
        traced("PlayTune", {tune});
        return;
    }
    std::size_t at = 0;
    while (at < kTuneTable.size() && kTuneTable[at] != -tune) ++at;
    const int notes = kTuneTable[at + 1];
    for (int i = 0; i < notes; ++i) {
        const auto frequency = static_cast<std::uint16_t>(kTuneTable[at + 2 + 2 * i]);
        const std::int16_t duration = kTuneTable[at + 3 + 2 * i];
        machine_.out(0x43, 0xB6);
        const auto divisor = static_cast<std::uint16_t>(1190000u / frequency);
        machine_.out(0x42, static_cast<std::uint8_t>(divisor));
        machine_.out(0x42, static_cast<std::uint8_t>(divisor >> 8));
        machine_.out(0x61, machine_.in(0x61) | 3);
        WaitTicks(duration);
    }
    machine_.out(0x61, machine_.in(0x61) & 0xFC);
    traced("PlayTune", {tune});
}

}  // namespace vyn
