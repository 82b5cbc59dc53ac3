#pragma once
// How the real-time hosts (terminal, window, web page) end the program's idle wait: a wait that
// ran its course moves emulated time to its target; one that a key cut short leaves time where
// the key came and has the machine look again. Either way busy work is next looked at one check
// later, set before the machine moves so that its new checkpoint sees it.
#include "pc/Machine.h"

namespace vyn {

inline void endIdle(Machine& m, Time target, bool keyCame, Time& nextCheck, Time busyCheck) {
    nextCheck = (keyCame ? m.now() : target) + busyCheck;
    if (keyCame) m.recheck();
    else m.advanceTo(target);
}

}  // namespace vyn
