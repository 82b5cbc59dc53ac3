#pragma once
// Running the real program headless on the viewer: in a fresh folder that is also its current
// folder (where printing writes), with the dumps of the script and every other file it left.
#include <map>
#include <string>
#include <vector>

#include "script/ShowOutputs.h"

namespace vyn::test {

struct ViewerResult {
    RunResult run;
    std::map<std::string, ScreenDump> dumps;  // by the name given in the script's dump steps
    std::map<std::string, std::string> files;  // what else is in the folder, by name
    std::vector<ToneChange> tones;
};

struct ViewerRunSetUp {
    std::vector<std::string> args{"--program", "PNLS.EXE"};  // before the script's options
    std::map<std::string, std::string> files;                // put into the folder first
    std::map<std::string, std::string> links;                // symbolic links there: name, target
    std::vector<std::string> environment;
};

ViewerResult runViewer(const std::string& script, const ViewerRunSetUp& setUp = {});

// The script that leaves the demo's menu for the viewer: item 3, a key at each panel, the
// viewer's menu.
extern const std::string kIntoTheViewer;
// Text on the viewer's menu (not on the demo's picture of it), and the demo's.
inline const std::string kViewerMenuText = "M - View Saved Reports";
inline const std::string kDemoMenuText = "* VYN INFORMATION MENU *";

}  // namespace vyn::test
