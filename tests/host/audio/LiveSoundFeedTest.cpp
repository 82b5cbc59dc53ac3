// The live sound's feed, driven the way a real-time host and a sound device drive it: the
// machine pushes changes as they happen (a little late at times), the device pulls 256 samples
// every 5.3 ms. What the device gets is the sound track, a fixed latency later.
#include <gtest/gtest.h>

#include <random>

#include "host/audio/LiveSoundFeed.h"
#include "render/SoundTrack.h"
#include "support/SoundProbe.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

using audio::LiveSoundFeed;

constexpr std::size_t kDeviceBuffer = 256;

std::int64_t nanoseconds(Time t) { return static_cast<std::int64_t>(toSeconds(t) * 1e9); }

// Tune 6 (0.33 to 0.55 s), a pause, five typed clicks' worth of tones and a long tone.
std::vector<SpeakerChange> someSound(Time& end) {
    TestPc pc;
    pc.machine.advanceTo(fromSeconds(0.3));
    pc.toolkit.PlayTune(6);
    pc.machine.advanceTo(pc.machine.now() + fromSeconds(0.3));
    for (int i = 0; i < 5; ++i)
        for (const auto& [hz, ticks] : {std::pair{50, 0.2}, {120, 0.2}, {260, 0.1}, {20000, 0.3}}) pc.console.SoundTone(hz, ticks);
    pc.console.SoundTone(1000, 4);
    pc.machine.advanceTo(pc.machine.now() + fromSeconds(0.3));
    end = pc.machine.now();
    return pc.machine.speaker().timeline();
}

// Each change reaches the feed at `arrival(i)` (wall nanoseconds), in order; the device pulls
// until `until`.
template <typename Arrival>
Samples play(LiveSoundFeed& feed, const std::vector<SpeakerChange>& timeline, Arrival arrival, Time until) {
    Samples heard;
    std::size_t next = 0;
    std::int64_t lastArrival = 0;
    for (std::int64_t pull = 0; heard.size() < static_cast<std::size_t>(audio::firstSampleFrom(until)); ++pull) {
        const std::int64_t wall = pull * static_cast<std::int64_t>(kDeviceBuffer) * 1'000'000'000 / audio::kSampleRate;
        while (next < timeline.size() && std::max(lastArrival, arrival(next)) <= wall) {
            lastArrival = std::max(lastArrival, arrival(next));
            feed.push(timeline[next++], lastArrival);
        }
        Samples block(kDeviceBuffer);
        feed.pull(block, wall);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    return heard;
}

Samples track(const std::vector<SpeakerChange>& timeline, Time end) {
    Samples t;
    audio::renderSoundTrack(timeline, end, {}, [&](std::span<const std::int16_t> b) { t.insert(t.end(), b.begin(), b.end()); });
    return t;
}

std::size_t samplesOf(Time t) { return static_cast<std::size_t>(t * audio::kSampleRate / kUnitsPerSecond); }

TEST(LiveSound, TheDeviceHearsTheSoundTrackAFixedLatencyLater) {
    Time end;
    const auto timeline = someSound(end);
    std::mt19937 random(3);
    std::vector<std::int64_t> lateness;
    for (std::size_t i = 0; i < timeline.size(); ++i) lateness.push_back(random() % 10'000'000);  // up to 10 ms

    LiveSoundFeed feed({}, 0);
    const Samples heard = play(feed, timeline, [&](std::size_t i) { return nanoseconds(timeline[i].at) + lateness[i]; },
                               end + fromSeconds(0.1));
    ASSERT_TRUE(feed.offset());
    EXPECT_EQ(feed.placings(), 1);
    // From a change to the device: the feed's latency; with the device's own 5.3 ms buffer
    // that stays within 50 ms.
    const double latency = toSeconds(*feed.offset());
    EXPECT_GE(latency, 0.030);
    EXPECT_LE(latency + static_cast<double>(kDeviceBuffer) / audio::kSampleRate, 0.050);

    const Samples expected = track(timeline, end);
    const std::size_t shift = samplesOf(*feed.offset());
    ASSERT_EQ(static_cast<Time>(shift) * kUnitsPerSecond, *feed.offset() * audio::kSampleRate);  // whole samples
    ASSERT_GE(heard.size(), shift + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), heard.begin() + static_cast<std::ptrdiff_t>(shift)));
    EXPECT_EQ(peak(std::span(heard).first(shift)), 0.0);
}

// The machine stops for a third of a second (a stopped process, a busy host) while the device
// plays on: the changes after it are placed anew, at the same latency, and still sound whole.
TEST(LiveSound, AfterAStallTheSoundIsPlacedAnew) {
    Time end;
    const auto timeline = someSound(end);
    const Time stall = fromSeconds(0.7);  // between the tune and the clicks
    const std::int64_t stalled = 330'000'000;
    LiveSoundFeed feed({}, 0);
    const Samples heard = play(
        feed, timeline,
        [&](std::size_t i) { return nanoseconds(timeline[i].at) + (timeline[i].at > stall ? stalled : 0); },
        end + fromSeconds(0.5));
    EXPECT_EQ(feed.placings(), 2);
    const Time latencyAfter = *feed.offset() - fromSeconds(stalled / 1e9);
    EXPECT_NEAR(toSeconds(latencyAfter), 0.030, 0.001);

    const Samples expected = track(timeline, end);
    const std::size_t shift = samplesOf(*feed.offset()), from = samplesOf(stall);
    ASSERT_GE(heard.size(), shift + expected.size());
    int worst = 0;
    for (std::size_t i = from; i < expected.size(); ++i) worst = std::max(worst, std::abs(heard[shift + i] - expected[i]));
    EXPECT_LE(worst, 1);
}

// The feed tells the device when it has nothing left to play: not while a tone sounds or fades,
// nor while a change waits to be placed; from the first silent block after it, counting up.
TEST(LiveSound, QuietIsCountedOnlyOnceEverythingPushedHasPlayed) {
    LiveSoundFeed feed({}, 0);
    Samples block(kDeviceBuffer);
    std::int64_t pull = 0;
    const auto wall = [&] { return pull * static_cast<std::int64_t>(kDeviceBuffer) * 1'000'000'000 / audio::kSampleRate; };
    const auto pullNext = [&] {
        feed.pull(block, wall());
        ++pull;
        return feed.quietSamples();
    };
    EXPECT_EQ(pullNext(), static_cast<std::int64_t>(kDeviceBuffer));
    // A 1 kHz tone from 10 to 100 ms, each change pushed as it happens: heard 30 ms later.
    feed.push({fromSeconds(0.01), 1193}, wall());
    while (wall() < 100'000'000) EXPECT_EQ(pullNext(), 0) << pull;
    feed.push({fromSeconds(0.10), 0}, wall());
    while (wall() < 130'000'000) EXPECT_EQ(pullNext(), 0) << pull;
    std::int64_t quiet = 0;
    for (int k = 0; k < 40 && quiet == 0; ++k) quiet = pullNext();
    EXPECT_GT(quiet, 0);
    EXPECT_EQ(pullNext(), quiet + static_cast<std::int64_t>(kDeviceBuffer));
    feed.push({fromSeconds(0.5), 1193}, wall());
    EXPECT_EQ(pullNext(), 0);
}

}  // namespace
}  // namespace vyn::test
