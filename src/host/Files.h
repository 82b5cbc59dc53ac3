#pragma once
// Writing the run's output files: into a temporary file beside the target, renamed over it
// when complete, so that no half-written file is ever left behind.
#include <string>
#include <string_view>

namespace vyn {

// Throws std::runtime_error with a message naming the path and the reason.
void writeFileAtomically(const std::string& path, std::string_view content);
// Whether `path` can be created or replaced (its folder exists and is writable); the reason
// otherwise.
bool canWriteFile(const std::string& path, std::string* reason);
// The whole file; throws std::runtime_error naming the path when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace vyn
