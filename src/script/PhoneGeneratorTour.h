#pragma once
// The end of menu item 1: the random phone number generator's prefix screen filled in, a
// column of fresh numbers scrolling faster and faster, a closing panel, and the way back to
// the menu.
#include "script/Demo.h"

namespace vyn {

void PhoneGeneratorTour(Demo& demo);

}  // namespace vyn
