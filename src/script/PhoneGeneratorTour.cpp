#include "script/PhoneGeneratorTour.h"

#include <cmath>
#include <string>

#include "effects/MovingTransitions.h"
#include "effects/TextEffects.h"
#include "script/ScenePace.h"
#include "script/TextAt.h"
#include "script/ToneSweep.h"

namespace vyn {
namespace {

void prefixScreen(Demo& demo) {
    Console& console = demo.console();
    WipeSplitOpen(demo.stage, demo.sceneBuffer8, 2, demo.sceneBuffer9, 2);
    console.SetColor(10, 0);
    PrintTextAt(console, 16, 8, "VYN provides you with a Random Phone Number", true);
    PrintTextAt(console, 17, 8, "generator that creates lists of thousands of", true);
    PrintTextAt(console, 18, 8, "phone numbers for recruiting respondents.", true);
    Pace(demo, 6);
    TypeTextWithCursor(demo.stage, "555", 6, 54);
    console.SetColor(16, 7);
    PrintTextAt(console, 6, 55, "555", false);
    Pace(demo, 2);
    console.SetColor(0, 7);
    PrintTextAt(console, 6, 55, "555", false);
    console.SetColor(15, 0);
    PrintTextAt(console, 7, 21, "How many numbers to generate:", false);
    console.SetColor(0, 7);
    PrintTextAt(console, 7, 55, "   ", true);
    Pace(demo, 2);
    TypeText(demo.stage, "500", 7, 54);
    console.SetColor(15, 0);
    Pace(demo, 2);
}

// 555- and a suffix from 1000 to 9998: eight characters.
std::string phoneNumber(Console& console) {
    const int suffix = static_cast<int>(std::floor(console.NextRandom() * 8999.0f)) + 1000;
    return "555-" + std::to_string(suffix);
}

// The newest number enters at the bottom of the column; the older ones move up.
void nextNumber(Demo& demo) {
    const std::string number = phoneNumber(demo.console());
    demo.toolkit().ScrollUp(14, 56, 20, 64, 1, -1);
    PrintTextAt(demo.console(), 20, 56, number, true);
    Pace(demo, 0);
}

void generating(Demo& demo) {
    demo.toolkit().DrawBox(13, 54, 21, 65, 2, 79);
    for (int i = 1; i <= 200; i += 5) {
        nextNumber(demo);
        demo.toolkit().Delay(static_cast<std::int16_t>(201 - i), demo.stage.delayCalibration);
    }
    for (int i = 1; i <= 50; ++i) nextNumber(demo);
}

void closingPanel(Demo& demo) {
    Console& console = demo.console();
    demo.toolkit().DrawBox(14, 14, 19, 49, 2, 32);
    demo.toolkit().PaintArea(15, 15, 18, 48, 0);
    PlayToneSweep(console);
    PrintTextAt(console, 15, 16, "The Random Phone Generator will", true);
    PrintTextAt(console, 16, 16, "print your phone files or create", true);
    PrintTextAt(console, 17, 16, "an auto-dial file on your disk", true);
    PrintTextAt(console, 18, 16, "if you have a modem.", true);
    Pace(demo, 8);
}

}  // namespace

void PhoneGeneratorTour(Demo& demo) {
    prefixScreen(demo);
    generating(demo);
    closingPanel(demo);
    WipeCurtain(demo.stage, demo.musicSloganBuffer, 2);
    Pace(demo, 6);
    WipeScrollFromRight(demo.stage, demo.menuBuffer, 2);
}

}  // namespace vyn
