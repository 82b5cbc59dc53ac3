#include "script/ColourCycle.h"

namespace vyn {
namespace {

constexpr std::int16_t kEndMark = 99;

}  // namespace

std::int16_t NextCycleColour(Console& console) {
    const std::int16_t colour = console.ReadDataInt();
    if (colour != kEndMark) return colour;
    console.RestoreData(kColourCycleLine);
    return console.ReadDataInt();
}

}  // namespace vyn
