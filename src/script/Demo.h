#pragma once
// The script's globals: set at start-up, read by every scene, alive for the whole run.
#include <array>
#include <cstdint>
#include <string>

#include "effects/Stage.h"

namespace vyn {

struct Demo {
    explicit Demo(Pc pc) : stage{pc} {}

    Stage stage;                       // the PC, delayCalibration and the marquee's rotation
    std::int16_t monoMode = 0;         // 1: monochrome rendering
    std::array<std::string, 14> logoRows;  // rows 1 to 13 (index 0 unused)

    CellBuffer titleBuffer, menuBuffer, logoBuffer, blankBuffer, backdropBuffer;
    CellBuffer sceneBuffer1, sceneBuffer2, sceneBuffer3, sceneBuffer4, sceneBuffer5, sceneBuffer6, sceneBuffer7,
        sceneBuffer8, sceneBuffer9;
    CellBuffer aboutBuffer, priceBuffer, viewerMenuBuffer, musicSloganBuffer, studyTitleBuffer;

    Console& console() { return stage.pc.console; }
    Toolkit& toolkit() { return stage.pc.toolkit; }
    Machine& machine() { return stage.pc.machine; }
};

}  // namespace vyn
