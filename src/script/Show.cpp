#include "script/Show.h"

#include "script/StartUp.h"

namespace vyn {

void RunShow(Demo& demo) {
    StartUp(demo);
    demo.stage.pc.console.EndProgram();
}

}  // namespace vyn
