#include "script/Title.h"

#include <array>
#include <string>

#include "script/ColourCycle.h"
#include "script/Pictures.h"

namespace vyn {
namespace {

constexpr std::array<DataLine, 16> kTitleLines{{
    {707, "\"This is a demonstration of the VYN Duduv Eroz and Tally Perceptual Research\""},
    {708, "\"Software Systems.  To pause and unpause the demo, you may press the space\""},
    {709, "\"bar during most of the screens.  Pressing the  Q  key will quickly end the\""},
    {710, "\"demo.  Pressing any other key will usually advance you to the next screen.\""},
    // Row k is the first row rotated right by k - 1 places: the colour bands move down the
    // logo by one row per pass.
    {1107, "4,4,12,12,14,14,10,10,11,11,13,13"},
    {1108, "13,4,4,12,12,14,14,10,10,11,11,13"},
    {1109, "13,13,4,4,12,12,14,14,10,10,11,11"},
    {1110, "11,13,13,4,4,12,12,14,14,10,10,11"},
    {1111, "11,11,13,13,4,4,12,12,14,14,10,10"},
    {1112, "10,11,11,13,13,4,4,12,12,14,14,10"},
    {1113, "10,10,11,11,13,13,4,4,12,12,14,14"},
    {1114, "14,10,10,11,11,13,13,4,4,12,12,14"},
    {1115, "14,14,10,10,11,11,13,13,4,4,12,12"},
    {1116, "12,14,14,10,10,11,11,13,13,4,4,12"},
    {1117, "12,12,14,14,10,10,11,11,13,13,4,4"},
    {1118, "4,12,12,14,14,10,10,11,11,13,13,4,99"},
}};

constexpr const char* kTagline = "R E S E A R C H   S O F T W A R E   F O R   R A D I O";
constexpr const char* kInvitation = "Press Any Key To Begin Demo";
// RestoreData(698) lands on the first instruction line: nothing is numbered 698 to 706.
constexpr int kInstructionsLine = 698;
// Logo rows drawn by the animation before it invites the viewer to press a key.
constexpr std::int16_t kRowsBeforeInvitation = 500;

void firstDrawing(Demo& demo) {
    Console& console = demo.console();
    console.RestoreData(kColourCycleLine);
    console.MoveCursor(3, 1);
    console.SetColor(std::nullopt, 0);
    for (int i = 1; i <= 12; ++i) {
        console.SetColor(NextCycleColour(console));
        console.PrintText(demo.logoRows[static_cast<std::size_t>(i)], true);
        demo.toolkit().WaitTicks(1);
    }
    // The logo alone, before the tagline and the box: the picture the closing comes back to.
    FillSnapshot(demo, demo.titleBuffer);
}

void instructions(Demo& demo) {
    Toolkit& toolkit = demo.toolkit();
    toolkit.PrintAt(kTagline, 17, 16, 15);
    demo.console().RestoreData(kInstructionsLine);
    toolkit.DrawBox(19, 2, 24, 80, 2, 14);
    for (int i = 1; i <= 4; ++i) toolkit.PrintAt(demo.console().ReadData(), static_cast<std::int16_t>(19 + i), 4, 10);
}

// Cycles the logo's colours until a key; the key is noticed only between passes.
void colourAnimation(Demo& demo) {
    Console& console = demo.console();
    Toolkit& toolkit = demo.toolkit();
    console.RestoreData(kColourCycleLine);
    // Counts only as far as the invitation, which is shown once: a 16-bit count of every row
    // drawn would overflow after a few minutes on the title.
    std::int16_t rowsDrawn = 0;
    console.SetColor(std::nullopt, 0);
    while (console.PollKey().empty()) {
        for (int i = 1; i <= 12; ++i) {
            const std::int16_t colour = NextCycleColour(console);
            toolkit.PrintAt(demo.logoRows[static_cast<std::size_t>(i)], static_cast<std::int16_t>(i + 2), 1, colour);
            const bool invitationDue = rowsDrawn < kRowsBeforeInvitation && ++rowsDrawn == kRowsBeforeInvitation;
            toolkit.Delay(3, demo.stage.delayCalibration);
            if (invitationDue) toolkit.PrintAt(kInvitation, 25, 28, 132);
        }
    }
    console.MoveCursor(25, 28);
    console.PrintText(std::string(28, ' '), false);
}

}  // namespace

void Title(Demo& demo) {
    demo.machine().readingKeys("title");  // a key typed during the first drawing ends it too
    firstDrawing(demo);
    instructions(demo);
    colourAnimation(demo);
    demo.menuBuffer.assign(kPictureSize, 0);
    FillPicture(demo, demo.logoBuffer, LogoScreen);
    demo.blankBuffer.assign(kSnapshotSize, 0);
}

std::span<const DataLine> titleDataLines() { return kTitleLines; }

}  // namespace vyn
