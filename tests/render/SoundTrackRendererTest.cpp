// The sound track rendered as the run goes gives the samples of the track rendered at once with
// every change known in advance, to the bit, wherever the changes fall.
#include <gtest/gtest.h>

#include <random>

#include "render/SoundTrack.h"

namespace vyn::test {
namespace {

using Pcm = std::vector<std::int16_t>;

// The reference: a synthesiser that knows the whole timeline before its first sample.
Pcm renderedAtOnce(const std::vector<SpeakerChange>& timeline, Time end) {
    audio::SpeakerSynth synth;
    for (const SpeakerChange& c : timeline)
        if (c.at < end) synth.change(c);
    synth.change({end, 0});
    std::vector<float> samples(static_cast<std::size_t>(audio::soundTrackLength(end)));
    synth.render(samples);
    Pcm pcm;
    for (const float v : samples) pcm.push_back(audio::toPcm16(v));
    return pcm;
}

struct Streamed {
    Pcm pcm;
    std::size_t mostSamplesLate = 0;  // how far the samples handed on lagged behind the changes
};

Streamed renderedAsTheRunGoes(const std::vector<SpeakerChange>& timeline, Time end) {
    Streamed s;
    audio::SoundTrackRenderer renderer({}, [&](std::span<const std::int16_t> b) { s.pcm.insert(s.pcm.end(), b.begin(), b.end()); });
    for (const SpeakerChange& c : timeline) {
        renderer.change(c);
        const auto due = static_cast<std::size_t>(audio::firstSampleFrom(c.at));
        s.mostSamplesLate = std::max(s.mostSamplesLate, due > s.pcm.size() ? due - s.pcm.size() : 0);
    }
    renderer.finish(end);
    return s;
}

// Changes of every kind of spacing: far apart, within an edge's reach of each other, several at
// one moment, and one at the very end of the run (which does not sound).
std::vector<SpeakerChange> awkwardTimeline(unsigned seed, Time* end) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> divisor(60, 40000);
    std::uniform_int_distribution<int> spacing(0, 5);
    std::vector<SpeakerChange> t;
    Time at = fromSeconds(0.001);
    for (int i = 0; i < 400; ++i) {
        switch (spacing(random)) {
        case 0: break;                                        // at the same moment
        case 1: at += kUnitsPerSecond / 48000 / 3; break;     // within one sample
        case 2: at += 10 * kUnitsPerSecond / 48000; break;    // within an edge's reach
        case 3: at += fromSeconds(0.004); break;
        default: at += fromSeconds(0.05); break;
        }
        t.push_back({at, i % 3 == 2 ? 0 : divisor(random)});
    }
    *end = at;
    t.push_back({at, divisor(random)});
    return t;
}

TEST(SoundTrackRenderer, GivesTheSamplesOfTheTrackRenderedAtOnce) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        Time end = 0;
        const auto timeline = awkwardTimeline(seed, &end);
        const Streamed streamed = renderedAsTheRunGoes(timeline, end);
        const Pcm reference = renderedAtOnce(timeline, end);
        ASSERT_EQ(streamed.pcm.size(), reference.size()) << seed;
        EXPECT_TRUE(streamed.pcm == reference) << seed;
        // Only the edges' reach is held back: the samples go out as the run makes them.
        EXPECT_LE(streamed.mostSamplesLate, 2u * 16 + 1) << seed;
    }
}

TEST(SoundTrackRenderer, AToneStartingAtTheEndOfTheRunIsNotHeard) {
    const Time end = fromSeconds(0.5);
    const std::vector<SpeakerChange> timeline{{fromSeconds(0.1), 2712}, {fromSeconds(0.3), 0}, {end, 2712}};
    const Streamed streamed = renderedAsTheRunGoes(timeline, end);
    EXPECT_TRUE(streamed.pcm == renderedAtOnce({timeline[0], timeline[1]}, end));
}

}  // namespace
}  // namespace vyn::test
