#include "script/Closing.h"

#include <array>
#include <string>

#include "effects/MovingTransitions.h"
#include "effects/TextEffects.h"
#include "script/ColourCycle.h"

namespace vyn {
namespace {

// Symbol, row frequency, column frequency: the order number 800-555-0199 with its touch-tone
// pairs; a dash sounds 30000 Hz, above hearing, so it is a silent gap as long as a digit.
constexpr std::array<DataLine, 3> kDialLines{{
    {15898, "8,852,1336,0,941,1336,0,941,1336,-,30000,30000"},
    {15899, "5,770,1336,5,770,1336,5,770,1336,-,30000,30000"},
    {15900, "0,941,1336,1,697,1209,9,852,1477,9,852,1477"},
}};

constexpr int kDialLine = 15898;
constexpr const char* kOrderLine = "To order the VYN Research Systems for your station dial...";
constexpr std::string_view kEsc = "\x1B";
// The empty count after each symbol: a pause not tied to the clock.
constexpr Time kCountTurns = 18000;

void dial(Demo& demo) {
    Console& console = demo.console();
    for (int i = 1; i <= 12; ++i) {
        const std::string symbol = console.ReadData();
        const std::int16_t rowHz = console.ReadDataInt();
        const std::int16_t columnHz = console.ReadDataInt();
        console.MoveCursor(21, 2 * i + 29);
        console.PrintText(symbol, false);
        console.PrintText(" ", true);
        // The column tone starts when the row tone has ended; the count runs while it sounds.
        console.SoundTone(rowHz, 2);
        console.SoundTone(columnHz, 1);
        demo.machine().spend(kCountTurns * demo.machine().costs().loopTurn);
    }
}

// Marquee steps with a colour pass of the logo each, until a key. The key is taken at the
// start of a step, so one more step follows it.
std::string invitation(Demo& demo) {
    Console& console = demo.console();
    const std::string marqueeText =
        std::string(18, ' ') + "Press any key to see the demo again or press Esc to quit.....";
    console.RestoreData(kColourCycleLine);
    std::string key;
    do {
        key = console.PollKey();
        MarqueeStep(demo.stage, marqueeText, 24, 10);
        console.SetColor(std::nullopt, 0);
        for (int i = 1; i <= 12; ++i)
            demo.toolkit().PrintAt(demo.logoRows[static_cast<std::size_t>(i)], static_cast<std::int16_t>(i + 2), 1,
                                   NextCycleColour(console));
    } while (key.empty());
    return key;
}

}  // namespace

void Closing(Demo& demo) {
    Console& console = demo.console();
    demo.machine().readingKeys("closing");  // keys typed during the order line and the dialling count
    console.RestoreData(kDialLine);
    console.SetColor(12, 0);
    TypeText(demo.stage, kOrderLine, 18, 13);
    demo.toolkit().WaitTicks(3);
    console.SetColor(14, 0);
    dial(demo);
    const bool esc = invitation(demo) == kEsc;
    demo.machine().readingKeys("");
    if (esc) {
        console.SetColor(7, 0, 0);
        console.MoveCursor(24, 1);
        console.PrintText(std::string(80, ' '), false);
        console.EndProgram();
    }
    WipeCurtain(demo.stage, demo.backdropBuffer, 0);
    demo.toolkit().WaitTicks(3);
    WipeSplitOpen(demo.stage, demo.backdropBuffer, 0, demo.titleBuffer, 0);
}

std::span<const DataLine> closingDataLines() { return kDialLines; }

}  // namespace vyn
