// What the viewer hears of the show, found in the rendered sound: the closing's touch tones,
// the typewriter's click and the tune of a wrong menu key.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/TextEffects.h"
#include "support/RunProgram.h"
#include "support/SoundProbe.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

constexpr double kTick = 65536.0 / 1193182.0;

// The order number 800-555-0199: each digit its row tone for 2 ticks, then its column tone for
// 1 tick; a dash is silent for as long.
struct Entry {
    char symbol;
    double row, column;
};
constexpr Entry kDial[] = {{'8', 852, 1336}, {'0', 941, 1336}, {'0', 941, 1336}, {'-', 0, 0},
                           {'5', 770, 1336}, {'5', 770, 1336}, {'5', 770, 1336}, {'-', 0, 0},
                           {'0', 941, 1336}, {'1', 697, 1209}, {'9', 852, 1477}, {'9', 852, 1477}};
constexpr double kTouchTones[] = {697, 770, 852, 941, 1209, 1336, 1477};

TEST(ShowSound, TheClosingDialsTheOrderNumberAsTouchTones) {
    TempFolder folder;
    // Q on the menu leads to the closing.
    const RunResult run = runVyndemo({"--headless", "--keys",
                                      "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 key Q "
                                      "waitfor \"8 0 0 - 5 5 5 - 0 1 9 9\" wait 1",
                                      "--wav", folder.file("show.wav")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Samples track = wavSamples(readFile(folder.file("show.wav")));

    std::vector<double> expected;
    for (const Entry& e : kDial) {
        if (e.symbol == '-') {
            expected.push_back(kSilence);
        } else {
            expected.push_back(e.row);
            expected.push_back(e.column);
        }
    }
    const auto found = findTones(toneSegments(track, kTouchTones), expected);
    ASSERT_TRUE(found) << "the twelve entries were not heard in order";
    std::size_t s = 0;
    for (const Entry& e : kDial) {
        SCOPED_TRACE(std::string("entry ") + e.symbol);
        if (e.symbol == '-') {
            EXPECT_NEAR((*found)[s++].length, 3 * kTick, 0.012);
        } else {
            EXPECT_NEAR((*found)[s++].length, 2 * kTick, 0.012);
            EXPECT_NEAR((*found)[s++].length, kTick, 0.012);
        }
    }
}

// Three short tones and a rest of 0.3 ticks, 0.8 ticks a character. Each tone starts high (the
// timer is reprogrammed for it), so within a tone the wave changes sign every half period of
// its own frequency, from its start on.
TEST(ShowSound, TheTypingClickIsThreeShortTonesAndARest) {
    TestPc pc;
    Stage stage{pc.pc};
    pc.machine.advanceTo(fromSeconds(0.1));
    TypeText(stage, "AB", 18, 13);
    pc.machine.advanceTo(pc.machine.now() + fromSeconds(0.1));
    const Samples track = renderTrack(pc.machine);

    std::size_t onset = 0;
    while (onset < track.size() && track[onset] == 0) ++onset;
    ASSERT_LT(onset, track.size());
    const struct {
        double hz, ticks;
    } kClick[] = {{50, 0.2}, {120, 0.2}, {260, 0.1}, {20000, 0.3}};
    double start = seconds(onset);
    for (int character = 0; character < 2; ++character) {
        for (const auto& tone : kClick) {
            SCOPED_TRACE(testing::Message() << "character " << character << ", " << tone.hz << " Hz");
            const double end = start + tone.ticks * kTick;
            if (tone.hz == 20000) {
                // Once the last tone's 2 ms fade is over, until the next click: no wave at all,
                // only the high-pass settling slowly after the click's push.
                const double from = start + 0.0025, to = end - 0.0002;
                EXPECT_TRUE(signChanges(track, from, to).empty());
                int steepest = 0;
                for (std::size_t i = sampleAt(from); i < sampleAt(to); ++i)
                    steepest = std::max(steepest, std::abs(track[i + 1] - track[i]));
                EXPECT_LT(steepest, 10);
            } else {
                const double half = 0.5 / tone.hz;
                std::vector<double> wanted;
                for (double t = start + half; t < end - 0.0002; t += half) wanted.push_back(t);
                // The first tone rises out of the rest over 2 ms, past whatever the high-pass
                // still holds of the click before.
                const double from = tone.hz == 50 ? start + 0.0025 : start + 0.0002;
                const auto changes = signChanges(track, from, end - 0.0002);
                ASSERT_EQ(changes.size(), wanted.size());
                for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(changes[i], wanted[i], 0.00015);
                EXPECT_GT(peak(std::span(track).subspan(sampleAt(start), sampleAt(end - start))), 0.2);
            }
            start = end;
        }
    }
}

TEST(ShowSound, TuneSixAlternates659And523HzForATickEach) {
    TestPc pc;
    pc.machine.advanceTo(fromSeconds(0.2));
    pc.toolkit.PlayTune(6);
    pc.machine.advanceTo(pc.machine.now() + fromSeconds(0.2));
    const Samples track = renderTrack(pc.machine);
    const double tones[] = {659, 523};
    const double expected[] = {kSilence, 659, 523, 659, 523, kSilence};
    const auto found = findTones(toneSegments(track, tones, 0.01, 0.0025), expected, 0.01);
    ASSERT_TRUE(found);
    const double first = (*found)[1].start;
    // It starts on a tick boundary (the tune waits for one) and each note lasts one tick.
    EXPECT_NEAR(std::remainder(first, kTick), 0.0, 0.003);
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_NEAR((*found)[i].start, first + static_cast<double>(i - 1) * kTick, 0.004) << i;
        EXPECT_NEAR((*found)[i].length, kTick, 0.004) << i;
    }
}

}  // namespace
}  // namespace vyn::test
