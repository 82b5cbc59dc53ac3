#pragma once
// The numbered files printing and export write: PANEL001 to PANEL999, with the extension of
// their kind. The next free number is found from the folder's listing, at no cost in time; a
// name taken meanwhile by someone else is passed over.
#include <functional>
#include <string>
#include <string_view>

#include "viewer/Disk.h"

namespace vyn::viewer {

inline constexpr int kNumberedFiles = 999;
std::string numberedName(int number, std::string_view extension);  // "PANEL007.PRN"
// Whether `name` is one of those names, in any case.
bool isNumberedName(std::string_view name, std::string_view extension);

struct Saved {
    bool done;
    std::string message;  // for the status line
};

// Writes `contents` into the first free numbered name. `starting` is told the name before the
// write begins, so that the user sees what is happening while it runs.
Saved saveNumbered(const Disk& disk, std::string_view extension, std::string_view contents, std::string_view doneVerb,
                   const std::function<void(const std::string& name)>& starting);

}  // namespace vyn::viewer
