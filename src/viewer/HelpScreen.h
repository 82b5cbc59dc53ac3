#pragma once
// F1: how every figure is made (whom it counts, the score's formula, the zones, the flags, the
// weekly rules) and the keys, until any key.
#include "viewer/Session.h"

namespace vyn::viewer {

void showHelp(Session& session);

}  // namespace vyn::viewer
