#pragma once
// The same screens through ncurses, as a program written with it would draw them on an
// xterm-256color: every cell put into the window, one refresh a frame, the colours as the
// nearest entries of the 256-colour palette. Counts the bytes ncurses writes.
#include <cstddef>
#include <vector>

#include "host/terminal/ShownCell.h"

namespace vyn::bench {

std::size_t ncursesBytes(const std::vector<terminal::Frame>& frames);

}  // namespace vyn::bench
