#pragma once
// What the viewer's screens share while it runs: the PC, how zones are shown, the test open,
// the disk, and the search, which stays from report to report.
#include "toolkit/Pc.h"
#include "viewer/Disk.h"
#include "viewer/MusicTest.h"
#include "viewer/Palette.h"
#include "viewer/Search.h"

namespace vyn::viewer {

struct Session {
    Pc& pc;
    Display display;
    MusicTest test;
    Disk disk;
    Search search;

    const Palette& palette() const { return *display.palette; }
};

}  // namespace vyn::viewer
