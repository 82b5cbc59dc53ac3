#include "script/SurveyTour.h"

#include <array>
#include <string>

#include "effects/GeometricTransitions.h"
#include "effects/MovingTransitions.h"
#include "effects/RevealTransitions.h"
#include "effects/TextEffects.h"
#include "script/FeatureList.h"
#include "script/Pictures.h"
#include "script/ScenePace.h"
#include "script/TextAt.h"
#include "script/ToneSweep.h"

namespace vyn {
namespace {

constexpr std::array<DataLine, 25> kSurveyLines{{
    {10829, "\"   *   Features Include  *    \""},
    {10830, "\" 999 Respondents Per Study  \""},
    {10831, "\" 999 Questions Per Study    \""},
    {10832, "\" 9 answers per question     \""},
    {10833, "\" Verbatim Response Report   \""},
    {10834, "\" Multiple Cross Tabs        \""},
    {10835, "\" View Tables on your screen \""},
    {10836, "\" Auto-Dial Phone Number List\""},
    {10837, "\" Several File Utilities     \""},
    {10838, "\"Tally features an easy to use drop-down\""},
    // The trailing comma leaves an empty item: the panel's third line stays the yellow rule.
    {10839, "\"and quick-key menu system.\","},
    {10840, "\"From this main menu you select options\""},
    {10841, "\"and design the parameters, questions \""},
    {10842, "\"and responses for each study.\""},
    {10843, "\"The Tally quick key data entry system lets\""},
    {10844, "\"you auto-dial, conduct each interview and\""},
    {10845, "\"enter respondent data into your computer\""},
    {10846, "\"from a single data entry screen.\""},
    {10847, "\"And like our Duduv Eroz Reports, Tally\""},
    {10848, "\"results may be sent to your printer or\""},
    {10849, "\"viewed on your computer screen.\""},
    {10850, "\"And. . . Tally comes with the VYN Random\""},
    {10851, "\"Phone Generator program.  This program\""},
    {10852, "\"will generate random phone numbers to\""},
    {10853, "\"an auto-dial file or printed list.\""},
}};

constexpr int kSurveyLine = 10829;

constexpr FeatureColours kFeatureColours{{
    {{12, 0}, {0, 7}},
    {{15, 5}, {15, 0}},
    {{10, 0}, {0, 7}},
    {{14, 4}, {15, 0}},
    {{13, 0}, {0, 7}},
    {{15, 2}, {15, 0}},
    {{14, 0}, {0, 7}},
    {{15, 6}, {15, 0}},
}};

// A double frame in black on green. A painted panel also has its inside and its shadow (two
// columns to the left, one row below, ending three columns before the frame's right edge)
// painted black.
struct Panel {
    std::int16_t top, left, bottom, right;
    bool painted;
};

void drawPanel(Demo& demo, const Panel& p) {
    Toolkit& toolkit = demo.toolkit();
    toolkit.DrawBox(p.top, p.left, p.bottom, p.right, 2, 32);
    if (!p.painted) return;
    const auto at = [](int v) { return static_cast<std::int16_t>(v); };
    toolkit.PaintArea(at(p.top + 1), at(p.left + 1), at(p.bottom - 1), at(p.right - 1), 0);
    toolkit.PaintArea(at(p.top + 1), at(p.left - 2), at(p.bottom + 1), at(p.left - 1), 0);
    toolkit.PaintArea(at(p.bottom + 1), p.left, at(p.bottom + 1), at(p.right - 3), 0);
}

// The next `count` items of the table, one a row from `firstRow` on, in bright white.
void panelLines(Demo& demo, int count, int firstRow, int column) {
    Console& console = demo.console();
    for (int i = 0; i < count; ++i) {
        const std::string item = console.ReadData();
        console.SetColor(15);
        PrintTextAt(console, firstRow + i, column, item, true);
    }
}

void titlePage(Demo& demo) {
    demo.console().RestoreData(kSurveyLine);
    WipeScrollFromRight(demo.stage, demo.studyTitleBuffer, 2);
    Pace(demo, 10);
    PresentFeatures(demo, kFeatureColours);
    // The page with its list is where the files menu splits open from.
    SaveScreenIntoPicture(demo, demo.studyTitleBuffer);
    FillPicture(demo, demo.sceneBuffer2, StudyFilesMenuScreen);
    FillPicture(demo, demo.sceneBuffer4, QuestionEntryScreen);
    FillPicture(demo, demo.sceneBuffer5, VerbatimEntryScreen);
    FillPicture(demo, demo.sceneBuffer6, CrossTabScreen);
    FillPicture(demo, demo.sceneBuffer7, PhoneMenuScreen);
    FillPicture(demo, demo.sceneBuffer3, StudySloganScreen);
    Pace(demo, 10);
}

void filesMenu(Demo& demo) {
    WipeSplitOpen(demo.stage, demo.studyTitleBuffer, 2, demo.sceneBuffer2, 2);
    drawPanel(demo, {12, 24, 19, 66, true});
    demo.console().SetColor(14, 0);
    PrintTextAt(demo.console(), 15, 25, std::string(41, '\xCD'), true);  // double horizontal lines
    PlayToneSweep(demo.console());
    panelLines(demo, 6, 13, 26);
    // The next visit of this tour starts again from the clean title page.
    RefillPicture(demo, demo.studyTitleBuffer, StudyTitleScreen);
    Pace(demo, 15);
}

void questionEntry(Demo& demo) {
    WipeClock(demo.stage, demo.sceneBuffer4, 2);
    drawPanel(demo, {14, 32, 19, 78, true});
    PlayToneSweep(demo.console());
    panelLines(demo, 4, 15, 34);
    Pace(demo, 15);
}

void verbatimEntry(Demo& demo) {
    constexpr const char* kSentence = "Tally allows the entry of verbatim responses to any question!";
    WipeFromLeft(demo.stage, demo.sceneBuffer5, 2);
    SetTextColours(demo, {30, 1}, {30, 0});
    PrintTextAt(demo.console(), 16, 10, kSentence, true);
    Pace(demo, 2);
    SetTextColours(demo, {14, 1}, {15, 0});
    PrintTextAt(demo.console(), 16, 10, kSentence, true);
    Pace(demo, 3);
    TypeTextWithCursor(demo.stage, "Don't play so many obnoxious commercials", 12, 20);
    Pace(demo, 10);
}

void crossTabAndPhoneMenu(Demo& demo) {
    WipeSpiral(demo.stage, demo.sceneBuffer6, 2);
    drawPanel(demo, {17, 32, 21, 75, false});
    PlayToneSweep(demo.console());
    panelLines(demo, 3, 18, 34);
    // The table with its panel is where the phone menu splits open from.
    SaveScreenIntoPicture(demo, demo.sceneBuffer6);
    Pace(demo, 15);

    WipeSplitOpen(demo.stage, demo.sceneBuffer6, 2, demo.sceneBuffer7, 2);
    drawPanel(demo, {19, 20, 24, 63, false});
    panelLines(demo, 4, 20, 22);
    Pace(demo, 15);
}

}  // namespace

void SurveyTour(Demo& demo) {
    titlePage(demo);
    filesMenu(demo);
    questionEntry(demo);
    verbatimEntry(demo);
    crossTabAndPhoneMenu(demo);
    WipeCurtain(demo.stage, demo.sceneBuffer3, 2);
    Pace(demo, 8);
    WipeScrollFromLeft(demo.stage, demo.menuBuffer, 2);
}

std::span<const DataLine> surveyDataLines() { return kSurveyLines; }

}  // namespace vyn
