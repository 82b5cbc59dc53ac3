#pragma once
// What the working model says when asked to delete its files, and the low tone with it.
#include <string_view>

#include "toolkit/Pc.h"

namespace vyn::viewer {

inline constexpr std::string_view kCannotDelete = "This working model cannot delete the database files.";

inline void soundRefusal(Pc& pc) { pc.console.SoundTone(220, 4); }

}  // namespace vyn::viewer
