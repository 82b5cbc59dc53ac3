#pragma once
// The information menu: the pictures the menu and the tours need, the menu's arrival, and the
// wait for the viewer's key.
#include <string>

#include "script/Demo.h"

namespace vyn {

// Fills the menu's and the tours' pictures and brings the menu in with flying tiles. Runs once
// per pass through the introduction.
void PrepareMenu(Demo& demo);

// Drops the keys typed during the scene before, then waits, with no time limit, for a key.
std::string WaitForMenuKey(Demo& demo);

}  // namespace vyn
