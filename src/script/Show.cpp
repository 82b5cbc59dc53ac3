#include "script/Show.h"

#include "script/StartUp.h"

namespace vyn {

void RunShow(Pc& pc, Demo& demo) {
    StartUp(pc, demo);
    pc.console.EndProgram();
}

}  // namespace vyn
