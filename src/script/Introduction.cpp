#include "script/Introduction.h"

#include <array>
#include <cmath>
#include <string>

#include "effects/MovingTransitions.h"
#include "effects/RevealTransitions.h"
#include "effects/TextEffects.h"
#include "script/ModeColours.h"
#include "script/Pictures.h"
#include "script/ScenePace.h"
#include "script/TextAt.h"
#include "script/ToneSweep.h"

namespace vyn {
namespace {

constexpr std::array<DataLine, 11> kTopicLines{{
    {4459, "AIR TALENT,MUSIC ROTATION,TRAFFIC REPORTS,PROMOTIONS,STATION LOGO"},
    {4460, "MUSIC TESTING,JINGLES,MORNING TEAM,NEWS PLACEMENT,TO ZOO OR NOT TO ZOO,MUSIC SWEEPS"},
    {4461, "COMMERCIAL PRODUCTION,NEW MUSIC,WEEKEND PROGRAMMING,WEATHER"},
    {4462, "TAPES AND RESUMES,LISTENER PERCEPTIONS,CONTESTS,STATION LINERS,ADVERTISING CAMPAIGN"},
    {4463, "TALENT CRITIQUES,NEWS CONTENT,DAYPARTING MUSIC"},
    {4464, "AIR TALENT,MUSIC ROTATION,TRAFFIC REPORTS,PROMOTIONS,STATION LOGO"},
    {4465, "MUSIC TESTING,JINGLES,MORNING TEAM,NEWS PLACEMENT,TO ZOO OR NOT TO ZOO,MUSIC SWEEPS"},
    {4466, "COMMERCIAL PRODUCTION,NEW MUSIC,WEEKEND PROGRAMMING,WEATHER"},
    {4467, "TAPES AND RESUMES,LISTENER PERCEPTIONS,CONTESTS,STATION LINERS,ADVERTISING CAMPAIGN"},
    {4468, "TALENT CRITIQUES,NEWS CONTENT,DAYPARTING MUSIC"},
    {4469, "MUSIC TESTING, PERCEPTUAL RESEARCH"},
}};

constexpr int kTopicsLine = 4459;
constexpr const char* kFormulaStep1 = "1. Find out what your listeners want.";

// The shaded backdrop fills the screen from the top, one row per tick, and is kept for the
// closing, which comes back to it before a restart.
void backdropAndLogo(Demo& demo) {
    FillPicture(demo, demo.sceneBuffer1, GreatRatingsScreen);
    FillPicture(demo, demo.sceneBuffer2, BadRatingsScreen);
    const std::string shadeRow(80, '\xB1');  // medium shade
    for (int row = 1; row <= 25; ++row) {
        demo.console().MoveCursor(row, 1);
        demo.toolkit().PrintAtCursor(shadeRow, static_cast<std::int16_t>(ColourOrMono(demo, 113, 112)));
        demo.toolkit().WaitTicks(1);
    }
    FillSnapshot(demo, demo.backdropBuffer);
    demo.toolkit().WaitTicks(3);
    WipeSplitOpen(demo.stage, demo.backdropBuffer, 0, demo.titleBuffer, 0);
    WipeFromLeft(demo.stage, demo.logoBuffer, 2);
    Pace(demo, 3);
}

void introTextColours(Demo& demo) { SetTextColours(demo, {14, 1}, {15, 0}); }

void bookStaircase(Demo& demo) {
    WipeFromCentre(demo.stage, 1, 1, 25, 80, demo.sceneBuffer1, 2);
    introTextColours(demo);
    TypeText(demo.stage, "A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS", 3, 16);
    Pace(demo, 3);
    if (demo.monoMode == 0) demo.console().SetColor(15);
    TypeText(demo.stage, "Book. . .", 14, 6);
    Pace(demo, 1);
    // A staircase down and to the right.
    constexpr std::array<std::array<std::int16_t, 2>, 3> kSteps{{{17, 23}, {20, 42}, {23, 61}}};
    for (const auto& [row, column] : kSteps) {
        TypeText(demo.stage, "after book. . .", row, column);
        Pace(demo, 1);
    }
}

void formulaPanel(Demo& demo) {
    Console& console = demo.console();
    Toolkit& toolkit = demo.toolkit();
    // What the panel leaves of this is its shadow: the picture shows through in dark grey.
    toolkit.PaintArea(5, 33, 14, 72, 8);
    toolkit.DrawBox(4, 35, 13, 75, 2, 79);
    // The picture's characters inside the panel become invisible, not erased.
    toolkit.PaintArea(5, 36, 12, 74, 0);
    PlayToneSweep(console);
    console.SetColor(31, 0);
    PrintTextAt(console, 5, 50, "* FORMULA *", false);
    Pace(demo, 3);
    console.SetColor(15, 0);
    PrintTextAt(console, 5, 50, "* FORMULA *", false);
    console.SetColor(14);
    PrintTextAt(console, 7, 37, kFormulaStep1, true);
    Pace(demo, 3);
    console.SetColor(10);
    PrintTextAt(console, 9, 37, "2. Give it to them.", true);
    Pace(demo, 3);
    console.SetColor(12);
    PrintTextAt(console, 11, 37, "3. Tell them you gave it to them.", true);
    Pace(demo, 3);

    introTextColours(demo);
    TypeText(demo.stage, "The key to the formula is Step #1", 19, 3);
    Pace(demo, 2);
    PlayToneSweep(console);
    SetTextColours(demo, {14, 4}, {15, 0});
    PrintTextAt(console, 7, 36, std::string(39, ' '), false);
    if (demo.monoMode == 0) console.SetColor(30);
    else console.SetColor(26, 0);
    PrintTextAt(console, 7, 37, kFormulaStep1, true);
    Pace(demo, 3);
    SetTextColours(demo, {14, 4}, {15, 0});
    PrintTextAt(console, 7, 37, kFormulaStep1, true);

    introTextColours(demo);
    TypeText(demo.stage, ". . . because if the premise is wrong", 21, 5);
    Pace(demo, 1);
    TypeText(demo.stage, ". . . a station's programming may be wrong.", 23, 14);
    Pace(demo, 3);
}

void decline(Demo& demo) {
    // The picture comes back without any of the texts drawn over it.
    WipeColumns(demo.stage, demo.sceneBuffer1, 2);
    TypeText(demo.stage, "And if the programming is wrong . . .", 5, 37);
    Pace(demo, 1);
    TypeText(demo.stage, ". . . the ratings begin to disintegrate!", 21, 7);
    Pace(demo, 2);
    WipeRandomCells(demo.stage, 1, 1, 25, 80, demo.sceneBuffer2, 2);
    Pace(demo, 3);
    WipeDither(demo.stage, demo.blankBuffer, 0);
}

// int(NextRandom * n) + 1, in single precision as the generator's values are.
std::int16_t randomFrom1To(Console& console, float n) {
    return static_cast<std::int16_t>(std::floor(console.NextRandom() * n) + 1);
}

// One piece: a blank block of the topic's width plus three, five rows high, its topic in the
// middle row. Pieces always stay on the screen (rows up to 24, columns up to 79).
void drawPiece(Demo& demo, std::int16_t& background) {
    Console& console = demo.console();
    const std::string topic = console.ReadData();
    const std::int16_t top = randomFrom1To(console, 20.0f);
    const std::int16_t left = randomFrom1To(console, 56.0f);
    std::int16_t foreground = static_cast<std::int16_t>(randomFrom1To(console, 5.0f) + 10);
    if (foreground == 13) foreground = 15;
    else if (foreground == 12) foreground = 14;
    if (++background > 6) background = 1;
    const auto attribute = static_cast<std::int16_t>(ColourOrMono(demo, background * 16 + foreground, 112));
    demo.toolkit().ClearArea(top, left, static_cast<std::int16_t>(top + 4),
                             static_cast<std::int16_t>(left + topic.size() + 2), attribute);
    demo.toolkit().PrintAt(topic, static_cast<std::int16_t>(top + 2), static_cast<std::int16_t>(left + 1), attribute);
}

void puzzle(Demo& demo) {
    Console& console = demo.console();
    Toolkit& toolkit = demo.toolkit();
    console.MoveCursor(2, 8);
    SetTextColours(demo, {15, 4}, {0, 7});
    const auto panel = static_cast<std::int16_t>(ColourOrMono(demo, 79, 112));
    toolkit.PaintArea(1, 5, 3, 75, panel);
    toolkit.DrawBox(1, 5, 3, 75, 2, panel);
    console.PrintText("Programming for ratings success is like working with a puzzle...", true);
    Pace(demo, 4);

    console.SeedRandom(console.ClockSeconds());
    console.RestoreData(kTopicsLine);
    std::int16_t background = 0;  // cycles 1 to 6 over all pieces of both phases
    // The uncalibrated delay counts units without the clock: the pieces come slowly at first
    // and faster with each pass.
    for (const std::int16_t pass : {10, 7, 4, 1}) {
        for (int piece = 1; piece <= 12; ++piece) {
            drawPiece(demo, background);
            const auto units = static_cast<std::int16_t>(pass * 3000);
            toolkit.Delay(units, 0);
            if (pass > 4) toolkit.Delay(units, 0);
            if (pass > 7) toolkit.Delay(units, 0);
        }
    }
    console.RestoreData(kTopicsLine);
    for (int piece = 1; piece <= 48; ++piece) {
        drawPiece(demo, background);
        toolkit.Delay(2000, 0);
    }
}

void offer(Demo& demo) {
    Console& console = demo.console();
    Toolkit& toolkit = demo.toolkit();
    toolkit.ClearArea(8, 15, 16, 65, 79);
    toolkit.ClearArea(8, 17, 16, 63, 15);
    toolkit.DrawBox(8, 15, 16, 65, 2, 79);
    toolkit.PaintArea(9, 13, 17, 14, 7);
    toolkit.PaintArea(17, 15, 17, 63, 7);
    PlayToneSweep(console);
    console.SetColor(15, 0);
    PrintTextAt(console, 10, 19, "VYN Research is in the business of helping", true);
    PrintTextAt(console, 11, 19, "radio station's achieve Great Ratings!", true);
    Pace(demo, 5);
    console.SetColor(14);
    PrintTextAt(console, 13, 19, "VYN can assist you in putting together the", true);
    PrintTextAt(console, 14, 19, "pieces of your programming puzzle.", true);
    Pace(demo, 5);
}

}  // namespace

void Introduction(Demo& demo) {
    backdropAndLogo(demo);
    bookStaircase(demo);
    formulaPanel(demo);
    decline(demo);
    puzzle(demo);
    offer(demo);
}

std::span<const DataLine> introductionDataLines() { return kTopicLines; }

}  // namespace vyn
