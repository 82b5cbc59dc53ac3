#pragma once
// Writing the run's output files: into a temporary file beside the target, renamed over it
// when complete, so that no half-written file is ever left behind.
#include <string>
#include <string_view>

#include "pc/Host.h"

namespace vyn {

// Throws std::runtime_error with a message naming the path and the reason.
void writeFileAtomically(const std::string& path, std::string_view content);
// Whether `path` can be created or replaced (its folder exists and is writable); the reason
// otherwise.
bool canWriteFile(const std::string& path, std::string* reason);
// Creates `name` in the current folder with `content`, never replacing a file (nor following a
// link) that is there; `name` must be a plain file name. What the PC's programs save goes here.
NewFile createNewFileHere(const std::string& name, std::string_view content);
// The whole file; throws std::runtime_error naming the path when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace vyn
