#pragma once
// The effects' geometry is floating-point arithmetic that the runtime library does in software
// on a machine without a coprocessor. Each operation — a conversion from an integer, an
// arithmetic operation, a rounding, a function such as a sine — costs the cost table's floatOp,
// so the computed transitions take the time their arithmetic took on such a machine.
#include "effects/Stage.h"

namespace vyn {

inline void spendFloatOps(Stage& stage, int operations) {
    stage.pc.machine.spend(operations * stage.pc.machine.costs().floatOp);
}

}  // namespace vyn
