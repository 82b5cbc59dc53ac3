#pragma once
// Reading the run's input files, and the files the PC's own programs save. (Every output of
// the run itself goes through OutputFile.)
#include <string>
#include <string_view>

#include "pc/Folder.h"

namespace vyn {

// Creates `name` in the current folder with `content`, never replacing a file (nor following a
// link) that is there; `name` must be a plain file name, and it appears only with the whole of
// `content`. What the PC's programs save goes here.
NewFile createNewFileHere(const std::string& name, std::string_view content);
// The whole file, of at most `largest` bytes; throws std::runtime_error naming the path when it
// cannot be read (a folder, a file too large).
std::string readWholeFile(const std::string& path, std::size_t largest = std::size_t(1) << 30);

}  // namespace vyn
