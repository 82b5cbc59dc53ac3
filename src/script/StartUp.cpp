#include "script/StartUp.h"

namespace vyn {

std::int16_t MonoModeFor(std::uint8_t controllerByte, const std::string& commandLine) {
    std::int16_t mono = controllerByte == 180 ? 1 : 0;
    if (commandLine == "/C" || commandLine == "C") mono = 0;
    if (commandLine == "/M" || commandLine == "M") mono = 1;
    return mono;
}

void StartUp(Demo& demo) {
    Pc& pc = demo.stage.pc;
    pc.console.ClearScreen();
    demo.monoMode = MonoModeFor(pc.toolkit.PeekByte(0, 1123), pc.console.CommandLine());
    demo.stage.delayCalibration = DelayCalibrationFor(pc.toolkit.CountTickLoops());
    for (int i = 1; i <= 13; ++i) demo.logoRows[i] = pc.console.ReadData();
}

}  // namespace vyn
