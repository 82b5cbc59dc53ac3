#pragma once
#include "script/Demo.h"

namespace vyn {

// Clears the screen, settles colour or monochrome, measures the machine's speed and loads
// the logo rows.
void StartUp(Demo& demo);

// The calibration kept from a measured loop count: 1000 less, or 0 on a machine too slow for
// the calibrated delay.
constexpr std::int32_t DelayCalibrationFor(std::int32_t loopsPerTick) {
    const std::int32_t calibration = loopsPerTick - 1000;
    return calibration < 5000 ? 0 : calibration;
}

// monoMode from the adapter's controller byte and the command tail.
std::int16_t MonoModeFor(std::uint8_t controllerByte, const std::string& commandLine);

}  // namespace vyn
