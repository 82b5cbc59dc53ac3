#pragma once
// The whole show on a headless test PC with the built-in PanelSight installed, narrated, and
// watched by a patient viewer: one who reads each screen for a few seconds before pressing its
// key (the title's, each menu choice, the viewer's panels, a report paged on and left, the
// pages, the closing's Esc), so that what the narration tells is what a person following the
// show would be told. The timed scenes run their own waits.
#include <optional>
#include <string>
#include <vector>

#include "NarrationFeed.h"

namespace vyn::test {

struct NarratedShowSetup {
    std::string tail;  // the DOS command tail: "/M" for monochrome
    // One key per visit of the menu: every item in turn, a key that names nothing (its tune),
    // then the closing.
    std::vector<std::string> menuChoices{"1", "2", "3", "4", "5", "x", "Q"};
    double clock = 9 * 3600.0;  // the time of day the run starts at (the puzzle's seed)
    // From this emulated second on, Q at every tick instead of the steps (the quit of a timed
    // wait; keys typed during an animation are dropped by the next wait, so it is pressed again).
    std::optional<double> quitFrom;
    std::vector<FeedSettings> feeds{FeedSettings{}};
};

struct NarratedShow {
    int exitCode = -1;
    Time end = 0;  // when the run ended
    std::vector<std::vector<NarratedLine>> lines, cues;  // per feed
    std::vector<std::size_t> frames;
    std::vector<Time> origins;
};

// Runs the show to its end (Esc in the closing); a runtime error or a run past an emulated
// hour fails the test that runs it.
NarratedShow narrateShow(const NarratedShowSetup& setup);
// PNLS.EXE on the PC's disk, as the program installs it.
void installPanelSight(Machine& machine);

// The lines as a transcript writes them, each with its time.
std::string transcriptOf(const std::vector<NarratedLine>& lines, Time origin = 0);

}  // namespace vyn::test
