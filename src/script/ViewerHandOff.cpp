#include "script/ViewerHandOff.h"

#include <array>
#include <string>

#include "effects/MovingTransitions.h"
#include "effects/TextEffects.h"
#include "script/ModeColours.h"

namespace vyn {
namespace {

constexpr std::array<DataLine, 18> kViewerLines{{
    {14961, "\"VYN PanelSight is an exclusive feature of the VYN Music\""},
    {14962, "\"Test. PanelSight allows you to quickly view the results\""},
    {14963, "\"of your music test without shuffling through hundreds of\""},
    {14964, "\"pages of paper.  Every report you send to your printer\""},
    // The trailing commas leave empty items: a blank row in each panel.
    {14965, "\"may also be saved and viewed with VYN Panel Sight.\","},
    {14966, "\"This is a working model of VYN PanelSight.  Included is\""},
    {14967, "\"a sample music test data base for you to view.  Press\""},
    {14968, "\"any key to begin using it.  When you want to return to\""},
    {14969, "\"the demo, press the Esc key from the VYN PanelSight Menu.\""},
    {14970, "\"VYN PanelSight displays color coded music test results.\""},
    {14971, "\"Green indicates the over all score for the song was in\""},
    {14972, "\"the Safe Zone.  White indicates a borderline song and\""},
    {14973, "\"red signifies the song scored poorly.\","},
    {14974, "\"This VYN PanelSight model is fully functional except you\""},
    {14975, "\"cannot delete the database files.  You may view, search,\""},
    {14976, "\"print and scroll through any of the reports.  Remember,\""},
    {14977, "\"to return to the VYN Research Demo, press the Esc key\""},
    {14978, "\"from the VYN PanelSight Menu.\""},
}};

constexpr int kViewerLine = 14961;
constexpr const char* kViewerCommand = "PNLS.EXE /";
constexpr std::string_view kEsc = "\x1B";

// Ten items on a shadowed panel, the last five in a second attribute, and the prompt on the
// lower frame; then the viewer's key, with no flush, no pause and no meaning for Q. True when
// that key is Esc.
bool panel(Demo& demo, int firstAttribute, int secondAttribute) {
    Console& console = demo.console();
    Toolkit& toolkit = demo.toolkit();
    demo.machine().readingKeys("panel");
    auto attribute = static_cast<std::int16_t>(ColourOrMono(demo, firstAttribute, 15));
    ShadowBox(demo.stage, 8, 11, 21, 72, 2, attribute);
    for (int i = 1; i <= 10; ++i) {
        const std::string item = console.ReadData();
        if (i == 6) attribute = static_cast<std::int16_t>(ColourOrMono(demo, secondAttribute, 15));
        toolkit.PrintAt(item, static_cast<std::int16_t>(9 + i), 14, attribute);
    }
    toolkit.PrintAt("[Press Any Key]", 21, 35, static_cast<std::int16_t>(attribute - 1));
    std::string key;
    while ((key = console.PollKey()).empty()) demo.machine().idle();
    return key == kEsc;
}

}  // namespace

void ViewerHandOff(Demo& demo) {
    WipeScrollFromBottom(demo.stage, demo.viewerMenuBuffer, 2);
    demo.console().RestoreData(kViewerLine);
    // Esc at either panel skips the rest; the viewer's own complaints, if it cannot be found,
    // land on the screen and the menu comes back over them.
    if (!panel(demo, 31, 30) && !panel(demo, 79, 78)) demo.console().RunChild(kViewerCommand);
    WipeScrollFromTop(demo.stage, demo.menuBuffer, 2);
}

std::span<const DataLine> viewerDataLines() { return kViewerLines; }

}  // namespace vyn
