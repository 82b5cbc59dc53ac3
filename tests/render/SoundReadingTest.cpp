// The sounds told, from the show's own sound routines played on a test PC: the closing's
// touch tones, tunes and a held tone; the clicks of typing, the sweeps and the chirps are not
// told.
#include <gtest/gtest.h>

#include <functional>

#include "effects/TextEffects.h"
#include "render/SoundReading.h"
#include "script/Closing.h"
#include "script/ToneSweep.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

// The dial of the closing: each symbol's row tone for 2 ticks, its column tone for 1, and the
// empty count while the column tone sounds.
void dialTheOrderNumber(TestPc& pc) {
    DataTable dial(closingDataLines());
    dial.RestoreData(15898);
    for (int i = 0; i < 12; ++i) {
        dial.ReadText();
        const int rowHz = dial.ReadInt();
        const int columnHz = dial.ReadInt();
        pc.console.SoundTone(rowHz, 2);
        pc.console.SoundTone(columnHz, 1);
        pc.machine.spend(18000 * pc.machine.costs().loopTurn);
    }
}

void typeSomething(TestPc& pc) {
    Stage stage{pc.pc};
    TypeText(stage, "To order", 18, 13);
}

struct Heard {
    std::vector<HeardSound> sounds;
    Time began, ended;  // what the speaker did, first change to last
};

Heard hear(const std::function<void(TestPc&)>& play) {
    TestPc pc;
    SoundReading reading;
    Heard heard{{}, kNever, 0};
    const Subscription listening = pc.machine.speaker().listen([&](const SpeakerChange& c) {
        reading.change(c);
        heard.began = std::min(heard.began, c.at);
        heard.ended = std::max(heard.ended, c.at);
        for (HeardSound& s : reading.take()) heard.sounds.push_back(std::move(s));
    });
    play(pc);
    pc.toolkit.WaitTicks(40);  // every tone ends, and the gap after it passes
    reading.advance(pc.machine.now());
    for (HeardSound& s : reading.take()) heard.sounds.push_back(std::move(s));
    return heard;
}

std::vector<std::string> wordsOf(const Heard& h) {
    std::vector<std::string> words;
    for (const HeardSound& s : h.sounds) words.push_back(s.words);
    return words;
}

TEST(SoundReading, TellsTheSoundsThatCarryMeaningAndNotTheEffects) {
    const struct {
        const char* what;
        std::function<void(TestPc&)> play;
        std::vector<std::string> told;
    } cases[] = {
        {"the closing's dial", dialTheOrderNumber, {"[touch tones: 8 0 0 5 5 5 0 1 9 9]"}},
        {"the menu's tune for a key that names nothing", [](TestPc& pc) { pc.toolkit.PlayTune(6); }, {"[tune]"}},
        {"the viewer's refusal", [](TestPc& pc) { pc.console.SoundTone(220, 4); }, {"[tone]"}},
        {"typing", typeSomething, {}},
        {"the rising sweep", [](TestPc& pc) { PlayToneSweep(pc.console); }, {}},
        {"a feature's chirp", [](TestPc& pc) { for (const int hz : {300, 550, 60}) pc.console.SoundTone(hz, 0.5); }, {}},
        {"an inaudible rest", [](TestPc& pc) { pc.console.SoundTone(30000, 6); }, {}},
        {"two tunes well apart", [](TestPc& pc) { pc.toolkit.PlayTune(6); pc.toolkit.WaitTicks(20); pc.toolkit.PlayTune(6); },
         {"[tune]", "[tune]"}},
        {"a tune, typing at once after it", [](TestPc& pc) { pc.toolkit.PlayTune(6); typeSomething(pc); }, {"[tune]"}},
    };
    for (const auto& c : cases) EXPECT_EQ(wordsOf(hear(c.play)), c.told) << c.what;
}

TEST(SoundReading, ASoundLastsFromItsFirstNoteToTheEndOfItsLastAndIsToldWhenItHasFallenSilent) {
    const Heard dial = hear(dialTheOrderNumber);
    ASSERT_EQ(dial.sounds.size(), 1u);
    EXPECT_EQ(dial.sounds[0].at, dial.began);
    EXPECT_EQ(dial.sounds[0].until, dial.ended);
    // Twelve symbols of three ticks and more each.
    EXPECT_GE(toTicks(dial.sounds[0].until - dial.sounds[0].at), 36.0);

    SoundReading reading;
    const Time start = fromSeconds(1);
    reading.change({start, 1806});                      // 659 Hz
    reading.change({start + kUnitsPerTick, 2275});      // 523 Hz
    EXPECT_EQ(reading.undecidedSince(), start);
    EXPECT_EQ(reading.nextDecision(), kNever) << "a note still sounds";
    reading.change({start + 2 * kUnitsPerTick, 0});
    EXPECT_EQ(reading.nextDecision(), start + 2 * kUnitsPerTick + kSoundGap);
    reading.advance(start + 2 * kUnitsPerTick + kSoundGap - 1);
    EXPECT_TRUE(reading.take().empty());
    reading.advance(start + 2 * kUnitsPerTick + kSoundGap);
    const auto told = reading.take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].words, "[tune]");
    EXPECT_EQ(told[0].until, start + 2 * kUnitsPerTick);
    EXPECT_FALSE(reading.undecidedSince());

    reading.change({start + fromSeconds(5), 5423});  // 220 Hz, left sounding when the run ends
    reading.finish(start + fromSeconds(6));
    const auto last = reading.take();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].words, "[tone]");
    EXPECT_EQ(last[0].until, start + fromSeconds(6));
}

}  // namespace
}  // namespace vyn::test
