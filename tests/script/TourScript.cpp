#include "TourScript.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "pc/Machine.h"
#include "toolkit/CellUtilities.h"

namespace vyn::test {

// A choice is made a few seconds after the menu's heading shows: the menu must have arrived
// completely, or the menu wait's flush would drop the key.
const char* const kFullTourScript = R"(
wait 1 dump title key Enter
waitfor "3. Tell them you gave it to them." wait 0.5 dump formula
waitfor "The key to the formula is Step #1" wait 2.5 dump blink
waitfor "Programming for ratings success is like working with a puzzle..." wait 0.5 dump puzzle
waitfor "pieces of your programming puzzle." wait 0.5 dump offer
waitfor "* VYN INFORMATION MENU *" wait 4 dump menu key 1
waitfor "Master Music Data Base" wait 1 dump features
waitfor "October 15, 1990" wait 0.5 dump parameters
waitfor "The Random Phone Generator will" wait 0.5 dump phone
waitfor "* VYN INFORMATION MENU *" wait 4 key 2
waitfor "and responses for each study." wait 0.5 dump tally1
waitfor "* VYN INFORMATION MENU *" wait 4 key 3
waitfor "the demo, press the Esc key from the VYN PanelSight Menu." wait 0.5 dump viewer1 key Esc
waitfor "* VYN INFORMATION MENU *" wait 4 dump back key 3
waitfor "the demo, press the Esc key from the VYN PanelSight Menu." wait 0.5 key Enter
waitfor "to return to the VYN Research Demo, press the Esc key" wait 0.5 dump viewer2 key Enter
waitfor "* VYN INFORMATION MENU *" wait 4 key 4
waitfor "ABOUT VYN RESEARCH INC." wait 4 dump about key Enter
waitfor "* VYN INFORMATION MENU *" wait 4 key 5
waitfor "WHAT DOES THIS ALL COST?" wait 4 dump price key Enter
waitfor "* VYN INFORMATION MENU *" wait 4 key x wait 1 dump unknown key Q
waitfor "Press any key to see the demo again" wait 0.2 dump closing key Esc
)";

namespace {

// PATH with one more folder in front, for as long as the object lives.
class PathInFront {
public:
    explicit PathInFront(const std::string& folder) {
        const char* old = std::getenv("PATH");
        if (old) saved_ = old;
        ::setenv("PATH", (folder + ":" + saved_).c_str(), 1);
    }
    ~PathInFront() { ::setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

}  // namespace

ShowResult runFullTour(const std::string& tail, std::string* viewerLog) {
    TempFolder bin;
    const std::string standIn = bin.file("PNLS.EXE");
    std::ofstream(standIn) << "#!/bin/sh\necho \"started with $*\" >> \"$VYN_VIEWER_LOG\"\n";
    ::chmod(standIn.c_str(), 0755);
    PathInFront path(bin.path);
    ShowResult result = runShow(kFullTourScript, tail, {"VYN_VIEWER_LOG=" + bin.file("viewer.log")}, {"--viewer", "PNLS.EXE /"});
    if (viewerLog) *viewerLog = readFile(bin.file("viewer.log"));
    return result;
}

std::vector<std::uint16_t> imageCells(DisplayEntry entry, bool mono) {
    Machine machine;
    std::vector<std::uint16_t> cells(2001, 0);
    std::uint8_t trailing = 0;
    entry(machine, trailing, cells);
    cells.resize(2000);
    if (mono) MonoCells(cells, 2000);
    return cells;
}

}  // namespace vyn::test
