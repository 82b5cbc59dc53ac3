#pragma once
// SDL2 is not linked into the program: it is loaded the first time live sound or a window is
// wanted, so that a headless run, a recording or --help never loads it nor the fifty-odd
// libraries it brings. Code that uses SDL calls loadSdl() first and, when it succeeded, calls
// SDL's functions as usual (those listed in SdlFunctions.h).
#include <string>

namespace vyn::sdl {

// Loads the library once and binds every listed function. false, and why, when it cannot be
// had; asking again gives the same answer.
bool loadSdl(std::string* whyNot);

}  // namespace vyn::sdl
