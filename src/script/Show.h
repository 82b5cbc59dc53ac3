#pragma once
#include "script/Demo.h"

namespace vyn {

// The whole program as the PC ran it. Returns only by an exception (program end, runtime error,
// or the host stopping the run).
void RunShow(Demo& demo);

}  // namespace vyn
