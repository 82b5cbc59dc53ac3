#include "script/FeatureList.h"

#include <string>

#include "script/ScenePace.h"
#include "script/TextAt.h"

namespace vyn {
namespace {

constexpr int kColumn = 42;
constexpr int kHeadingRow = 11;
constexpr char kBullet = '\xFE';  // the square bullet

void playBulletChirp(Console& console) {
    for (const int hz : {300, 550, 60}) console.SoundTone(hz, 0.5);
}

}  // namespace

void PresentFeatures(Demo& demo, const FeatureColours& rows) {
    Console& console = demo.console();
    SetTextColours(demo, {30, 4}, {31, 0});
    const std::string heading = console.ReadData();
    PrintTextAt(console, kHeadingRow, kColumn, heading, true);
    Pace(demo, 5);
    SetTextColours(demo, {14, 4}, {15, 0});
    PrintTextAt(console, kHeadingRow, kColumn, heading, true);
    for (int row = 12; row <= 19; ++row) {
        const std::string line = std::string(" ") + kBullet + console.ReadData();
        const FeatureRowColours& colours = rows[static_cast<std::size_t>(row - 12)];
        console.SetColor(colours.colour.foreground, colours.colour.background);
        if (demo.monoMode == 1) console.SetColor(colours.mono.foreground, colours.mono.background);
        playBulletChirp(console);
        PrintTextAt(console, row, kColumn, line, true);
    }
}

}  // namespace vyn
