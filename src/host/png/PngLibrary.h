#pragma once
// libpng is not linked into the program: it is loaded with the first PNG, so that a run that
// writes none starts without it. The PNG writer calls loadPng() first and, when it succeeded,
// libpng's functions as png::NAME (PngFunctions.h).
#include <string>

#include "host/png/PngFunctions.h"

namespace vyn::png {

// The library by the name of the package that has it, for messages.
inline constexpr const char* kPackage = "libpng16-16";

// Loads the library once and binds every listed function. false, and why, when it cannot be
// had; asking again gives the same answer.
bool loadPng(std::string* whyNot);

#define VYN_PNG_DECLARE(result, name, parameters, arguments) result name parameters;
VYN_PNG_FUNCTIONS(VYN_PNG_DECLARE)
#undef VYN_PNG_DECLARE

}  // namespace vyn::png
