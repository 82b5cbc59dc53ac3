#pragma once
// The whole show on a headless test PC, in this process, with a stand-in viewer that looks at
// the screen once a tick and presses what a person following the show would: the next menu
// choice when the menu waits, a key at the viewer's panels and the pages, the next closing key
// at the marquee, and, when told to, a key in every other wait so that no wait runs out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script/Demo.h"
#include "support/TestPc.h"

namespace vyn::test {

struct ViewerPlan {
    std::vector<std::string> menuChoices;           // key names, one per visit of the menu
    std::vector<std::string> closingKeys{"Esc"};    // one per closing
    bool skipEveryWait = false;                     // Enter whenever nothing else is due
    int ticksAtTheMarquee = 0;                      // how long the closing's marquee runs before its key
};

class ShowRun {
public:
    explicit ShowRun(ViewerPlan plan, std::string commandTail = "", double clock = 9 * 3600.0);

    // Runs the show from the start until the program ends; returns its exit code. A runtime
    // error fails the test; so does a run longer than `limitSeconds` of emulated time.
    int run(double limitSeconds = 7200);

    bool shows(std::string_view codes) const;
    bool menuIsShown() const;     // the whole screen is the menu picture
    bool marqueeIsShown() const;  // row 24 shows the closing's invitation, rotated some way

    TestPc pc;
    Console console;
    Demo demo;
    // Called after every toolkit routine, besides the stand-in viewer's own watching.
    std::function<void(const ToolkitCall&)> onCall;

private:
    void look();
    std::optional<std::string> keyToPress();

    ViewerPlan plan_;
    std::size_t nextChoice_ = 0, nextClosingKey_ = 0;
    bool choicePressed_ = false, closingKeyPressed_ = false;
    int marqueeTicks_ = 0;
    bool inClosing_ = false;  // from the menu's Q to the closing's key
    Time limit_ = 0;
};

// The cells of a picture buffer (from element 2) or a snapshot buffer (from element 0).
std::vector<std::uint16_t> pictureCells(const CellBuffer& buffer);
std::vector<std::uint16_t> snapshotCells(const CellBuffer& buffer);

}  // namespace vyn::test
