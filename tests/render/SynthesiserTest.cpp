// The synthesiser on its own: levels, band limit, rests, ramps, and the same samples however
// the rendering is cut into blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "render/SoundTrack.h"
#include "support/SoundProbe.h"

namespace vyn::test {
namespace {

using audio::SpeakerSynth;
using audio::SynthSettings;

// One tone of `divisor` from `start` for `length` seconds, in a track that runs on a little.
struct OneTone {
    std::vector<SpeakerChange> timeline;
    Time end;
};
OneTone oneTone(std::uint32_t divisor, double length, double start = 0.05) {
    return {{{fromSeconds(start), divisor}, {fromSeconds(start + length), 0}}, fromSeconds(start + length + 0.25)};
}

Samples render(const OneTone& t, SynthSettings settings = {}) {
    Samples track;
    audio::renderSoundTrack(t.timeline, t.end, settings,
                            [&](std::span<const std::int16_t> b) { track.insert(track.end(), b.begin(), b.end()); });
    return track;
}

std::vector<float> renderFloat(const std::vector<SpeakerChange>& timeline, std::size_t samples, SynthSettings settings) {
    SpeakerSynth synth(settings);
    for (const auto& c : timeline) synth.change(c);
    std::vector<float> out(samples);
    synth.render(out);
    return out;
}

double mean(const Samples& s) { return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size()) / 32767; }

// From the lowest count the timer takes to the highest tone that is still heard, and the
// click's train of short tones, where the filters' overshoot adds up most.
class FullScale : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(FullScale, ASquareWaveNeverClipsAndAveragesToZero) {
    for (const bool cone : {true, false}) {
        const Samples track = render(oneTone(GetParam(), 1.0), {.smallCone = cone});
        EXPECT_LT(peak(track), 0.75) << "cone " << cone;  // headroom: the clamp to 16 bits is never needed
        EXPECT_GT(peak(track), 0.002) << "cone " << cone;
        EXPECT_NEAR(mean(track), 0.0, 1e-3) << "cone " << cone;
    }
}

INSTANTIATE_TEST_SUITE_P(Divisors, FullScale, ::testing::Values(65536u, 32248u, 23863u, 11932u, 4589u, 1193u, 186u, 80u, 60u));

TEST(Levels, TheClickTrainNeverClipsAndAveragesToZero) {
    std::vector<SpeakerChange> timeline;
    Time at = fromSeconds(0.01);
    for (int i = 0; i < 100; ++i)
        for (const auto& [hz, ticks] : {std::pair{50, 0.2}, {120, 0.2}, {260, 0.1}, {20000, 0.3}}) {
            timeline.push_back({at, static_cast<std::uint32_t>(kPitHz / hz)});
            at += fromTicks(ticks);
        }
    Samples track;
    audio::renderSoundTrack(timeline, at + fromSeconds(0.5), {},
                            [&](std::span<const std::int16_t> b) { track.insert(track.end(), b.begin(), b.end()); });
    EXPECT_LT(peak(track), 0.75);
    EXPECT_NEAR(mean(track), 0.0, 1e-3);
}

TEST(Levels, AToneSoundsAtAModerateLevel) {
    const Samples track = render(oneTone(1193, 1.0));  // 1 kHz
    const double db = 20 * std::log10(rms(std::span(track).subspan(sampleAt(0.3), sampleAt(0.5))));
    EXPECT_GT(db, -16.0);
    EXPECT_LT(db, -9.0);
}

// A 10 kHz square's harmonics at 30, 50, 70 ... kHz lie above the output's band; rendered
// naively they would fold back (50 kHz to 2 kHz, 90 kHz to 6 kHz) only 14 to 20 dB under the
// tone.
class BandLimit : public ::testing::TestWithParam<bool> {};

TEST_P(BandLimit, ATenKilohertzToneHasNoAliasBelowIt) {
    const std::uint32_t divisor = 119;  // 10026.7 Hz
    const auto out = renderFloat({{0, divisor}}, 60000, SynthSettings{.smallCone = GetParam()});
    const auto db = spectrumDb(std::span(out).subspan(20000));
    const double binHz = static_cast<double>(audio::kSampleRate) / (2.0 * static_cast<double>(db.size()));
    const auto bin = [&](double hz) { return static_cast<std::size_t>(hz / binHz); };
    const double fundamental = *std::max_element(db.begin() + static_cast<std::ptrdiff_t>(bin(9900)),
                                                 db.begin() + static_cast<std::ptrdiff_t>(bin(10150)));
    EXPECT_GT(fundamental, -0.5);  // the tone is the strongest thing in the track
    double worst = -300, worstHz = 0;
    for (std::size_t i = bin(20); i < bin(9700); ++i)
        if (db[i] > worst) worst = db[i], worstHz = static_cast<double>(i) * binHz;
    EXPECT_LT(worst, -70.0) << "at " << worstHz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheCone, BandLimit, ::testing::Bool());

// The timer's rests (20000 Hz: count 59, 30000 Hz: count 39) are above hearing; 14.9 kHz is not.
struct Rest {
    std::uint32_t divisor;
    bool heard;
};
class Rests : public ::testing::TestWithParam<Rest> {};

TEST_P(Rests, ToneAboveHearingIsSilence) {
    const Rest r = GetParam();
    const Samples alone = render(oneTone(r.divisor, 0.5));
    const auto during = std::span(alone).subspan(sampleAt(0.1), sampleAt(0.4));
    if (r.heard) {
        EXPECT_GT(rms(during), 0.005);  // quiet: the small cone barely carries it
    } else {
        EXPECT_EQ(peak(alone), 0.0);
    }
    // After a heard tone, the rest is silent once the fade is over.
    OneTone after = oneTone(1193, 0.2);
    after.timeline.back().divisor = r.divisor;
    after.timeline.push_back({fromSeconds(0.6), 0});
    after.end = fromSeconds(0.8);
    const Samples track = render(after);
    const auto rest = std::span(track).subspan(sampleAt(0.255), sampleAt(0.3));
    if (!r.heard) {
        EXPECT_LT(peak(rest), 0.002);
        EXPECT_LT(toneAmplitude(rest, kPitHz / static_cast<double>(r.divisor)), 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, Rests, ::testing::Values(Rest{59, false}, Rest{39, false}, Rest{80, true}),
                         [](const auto& named) { return "count" + std::to_string(named.param.divisor); });

// No thump or tick where a tone starts or stops: the level eases in and out over 2 ms and
// never overshoots the steady tone.
TEST(Ramps, StartsAndStopsAreEasedIn) {
    const OneTone t = oneTone(1193, 0.3, 0.1);
    const Samples track = render(t);
    const double steady = peak(std::span(track).subspan(sampleAt(0.2), sampleAt(0.1)));
    const auto at = [&](double from, double length) { return peak(std::span(track).subspan(sampleAt(from), sampleAt(length))); };
    EXPECT_EQ(at(0.0, 0.1), 0.0);                  // silence before
    EXPECT_LT(at(0.1, 0.0005), 0.2 * steady);      // the first half millisecond is quiet
    EXPECT_GT(at(0.1025, 0.001), 0.95 * steady);   // full after the ramp
    EXPECT_LE(at(0.1, 0.01), steady * 1.01);       // no overshoot at the start
    EXPECT_LE(at(0.4, 0.01), steady * 1.01);       // nor at the stop
    EXPECT_LT(at(0.4025, 0.1), 0.002);             // silent after the fade
}

// Same samples whether rendered at once, in odd blocks with every change known, or in blocks
// with each change given only just before it is needed (as a sound device's thread sees them).
TEST(Blocks, BlockByBlockGivesTheSamplesOfTheWholeTrack) {
    std::mt19937 random(7);
    std::vector<SpeakerChange> timeline;
    Time at = 0;
    const std::uint32_t counts[] = {0, 0, 59, 39, 23863, 9943, 4589, 1400, 856, 186, 119, 65536};
    for (int i = 0; i < 400; ++i) {
        at += static_cast<Time>(random() % static_cast<unsigned>(fromSeconds(0.02)));
        timeline.push_back({at, counts[random() % std::size(counts)]});
    }
    const std::size_t total = static_cast<std::size_t>(audio::firstSampleFrom(at)) + 1000;
    for (const bool cone : {true, false}) {
        const SynthSettings settings{.smallCone = cone};
        const auto whole = renderFloat(timeline, total, settings);

        SpeakerSynth known(settings), justInTime(settings);
        for (const auto& c : timeline) known.change(c);
        std::vector<float> blocksKnown, blocksJustInTime;
        std::size_t given = 0;
        while (blocksKnown.size() < total) {
            const std::size_t n = std::min<std::size_t>(1 + random() % 700, total - blocksKnown.size());
            std::vector<float> block(n);
            known.render(block);
            blocksKnown.insert(blocksKnown.end(), block.begin(), block.end());
            const Time needed = SpeakerSynth::changesNeededBefore(justInTime.position() + static_cast<std::int64_t>(n));
            while (given < timeline.size() && timeline[given].at < needed) justInTime.change(timeline[given++]);
            justInTime.render(block);
            blocksJustInTime.insert(blocksJustInTime.end(), block.begin(), block.end());
        }
        EXPECT_TRUE(whole == blocksKnown) << "cone " << cone;
        EXPECT_TRUE(whole == blocksJustInTime) << "cone " << cone;
    }
}

// A change that comes after its time has been rendered is not lost: it sounds from the next
// samples that can still take it.
TEST(Blocks, ALateChangeSoundsAsSoonAsItCan) {
    SpeakerSynth synth;
    std::vector<float> out(4800);
    synth.render(out);  // 100 ms of silence
    synth.change({fromSeconds(0.05), 1193});
    synth.render(out);
    Samples pcm(out.size());
    std::transform(out.begin(), out.end(), pcm.begin(), audio::toPcm16);
    EXPECT_EQ(peak(std::span(pcm).first(16)), 0.0);
    EXPECT_GT(toneAmplitude(std::span(pcm).subspan(480), 1000.0), 0.2);
}

}  // namespace
}  // namespace vyn::test
