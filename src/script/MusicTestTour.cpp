#include "script/MusicTestTour.h"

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

constexpr std::array<DataLine, 9> kFeatureLines{{
    {6072, "\"   *   Features Include  *    \""},
    {6073, "\" Test Up To 900 Songs       \""},
    {6074, "\" Over 100 Reports Per Test  \""},
    {6075, "\" Sort by Demo's and Station \""},
    {6076, "\" Weekly Tracking of Currents\""},
    {6077, "\" Exclusive VYN PanelSight   \""},
    {6078, "\" Print Reports in Color     \""},
    {6079, "\" Easy Pop-Up Menu System    \""},
    {6080, "\" Master Music Data Base     \""},
}};

// The first data line numbered 5364 or more is the features heading.
constexpr int kFeaturesLine = 5364;

constexpr FeatureColours kFeatureColours{{
    {{10, 0}, {0, 7}},
    {{15, 2}, {15, 0}},
    {{13, 0}, {0, 7}},
    {{14, 6}, {15, 0}},
    {{12, 0}, {0, 7}},
    {{15, 5}, {15, 0}},
    {{14, 0}, {0, 7}},
    {{15, 4}, {15, 0}},
}};

void titlePage(Demo& demo) {
    WipeScrollFromLeft(demo.stage, demo.sceneBuffer1, 2);
    Pace(demo, 4);
    demo.console().RestoreData(kFeaturesLine);
    PresentFeatures(demo, kFeatureColours);
    // The page with its list is where the parameter input splits open from.
    SaveScreenIntoPicture(demo, demo.sceneBuffer1);
}

// The title page stays on the screen meanwhile. PhonePrefixScreen is for the tour that follows.
void preparePictures(Demo& demo) {
    FillPicture(demo, demo.sceneBuffer2, ParameterInputScreen);
    FillPicture(demo, demo.sceneBuffer3, MusicTestMenuScreen);
    FillPicture(demo, demo.sceneBuffer4, TitleArtistEditorScreen);
    FillPicture(demo, demo.sceneBuffer5, MusicUtilityMenuScreen);
    FillPicture(demo, demo.sceneBuffer6, RatingsKeyScreen);
    FillPicture(demo, demo.sceneBuffer7, WeightingScreen);
    FillPicture(demo, demo.sceneBuffer8, ScoreEntryScreen);
    FillPicture(demo, demo.sceneBuffer9, PhonePrefixScreen);
    Pace(demo, 10);
}

void parameterInputAndMenus(Demo& demo) {
    Console& console = demo.console();
    WipeSplitOpen(demo.stage, demo.sceneBuffer1, 2, demo.sceneBuffer2, 2);
    Pace(demo, 0);
    TypeTextWithCursor(demo.stage, "October 15, 1990", 7, 40);
    Pace(demo, 10);
    // The next visit of this tour starts again from the clean title page.
    RefillPicture(demo, demo.sceneBuffer1, MusicTestTitleScreen);

    WipeBlinds(demo.stage, demo.sceneBuffer3, 2);
    Pace(demo, 3);
    console.SetColor(31, 0);
    PrintTextAt(console, 8, 30, "1. Edit Title/Artist Data", true);
    Pace(demo, 10);

    WipeClock(demo.stage, demo.sceneBuffer4, 2);
    TypeTextWithCursor(demo.stage, "UNCHAINED MELODY", 4, 8);
    Pace(demo, 0);
    TypeTextWithCursor(demo.stage, "THE CORAL BAY FIVE", 4, 43);
    Pace(demo, 35);

    WipeDither(demo.stage, demo.sceneBuffer5, 2);
    Pace(demo, 4);
    console.SetColor(31, 0);
    PrintTextAt(console, 8, 27, "1. Generate Response Form", true);
    Pace(demo, 7);
}

void ratingsKey(Demo& demo) {
    Console& console = demo.console();
    WipePageTurn(demo.stage, demo.sceneBuffer5, 2, demo.sceneBuffer6, 2);
    demo.toolkit().DrawBox(14, 35, 20, 75, 2, 79);
    demo.toolkit().PaintArea(15, 36, 19, 74, 0);
    PlayToneSweep(console);
    console.SetColor(15, 0);
    PrintTextAt(console, 15, 37, "The Ratings Key is a description of", true);
    PrintTextAt(console, 16, 37, "the six like/dislike categories.", true);
    console.SetColor(14);
    PrintTextAt(console, 17, 36, std::string(38, '\xCD'), true);  // double horizontal lines
    console.SetColor(15);
    PrintTextAt(console, 18, 37, "You may change this description at", true);
    PrintTextAt(console, 19, 37, "any time for any test.", true);
    Pace(demo, 7);
    console.SetColor(30, 7);
    PrintTextAt(console, 9, 29, std::string(44, '\xDB'), true);  // full blocks
    Pace(demo, 2);
    console.SetColor(0, 7);
    PrintTextAt(console, 9, 29, std::string(44, ' '), true);
    TypeTextWithCursor(demo.stage, "If I hear this song one more time I'll puke!", 9, 28);
    Pace(demo, 8);
}

}  // namespace

void MusicTestTour(Demo& demo) {
    titlePage(demo);
    preparePictures(demo);
    parameterInputAndMenus(demo);
    ratingsKey(demo);
    WipeSpiral(demo.stage, demo.sceneBuffer7, 2);
    Pace(demo, 15);
    WipeColumns(demo.stage, demo.sceneBuffer8, 2);
    Pace(demo, 16);
}

std::span<const DataLine> musicTestDataLines() { return kFeatureLines; }

}  // namespace vyn
