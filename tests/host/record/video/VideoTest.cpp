// Videos of headless runs read back through FFmpeg's libraries: the frames on the frame
// rate's grid for the run's whole length, pictures that are the headless raster at chosen
// moments within what the codec loses, the closing's touch tones in the sound, and nothing
// left behind when a video cannot be made.
#include <gtest/gtest.h>

#include <filesystem>

#include "DecodedVideo.h"
#include "app/Program.h"
#include "host/headless/HeadlessHost.h"
#include "host/record/VideoRecorder.h"
#include "render/Raster.h"
#include "script/Show.h"
#include "support/RunProgram.h"
#include "support/SoundProbe.h"

namespace vyn::test {
namespace {

// The raster at chosen emulated times, seen in the same look as the video's frame of then.
class RasterAt final : public FrameObserver {
public:
    explicit RasterAt(std::vector<double> seconds) : seconds_(std::move(seconds)) {}
    Time nextLook() const override { return taken.size() < seconds_.size() ? fromSeconds(seconds_[taken.size()]) : kNever; }
    void look(const Machine& m) override {
        while (taken.size() < seconds_.size() && m.now() >= fromSeconds(seconds_[taken.size()])) taken.push_back(renderRaster(m).pixels);
    }
    void sceneStarted(const Machine&, std::string_view) override {}

    std::vector<std::vector<std::uint8_t>> taken;

private:
    std::vector<double> seconds_;
};

struct VideoRun {
    double end = 0;  // emulated seconds
    std::int64_t frames = 0;
    std::vector<std::vector<std::uint8_t>> rasters;
    DecodedVideo decoded;
};

VideoRun videoRun(const std::string& path, const std::string& script, int fps, const std::vector<double>& moments) {
    // Each moment on the frame grid, so that the frame shown then is the one made then.
    std::vector<double> onGrid;
    for (const double s : moments) onGrid.push_back(std::ceil(s * fps) / fps);
    VideoRun run;
    {
        Machine machine(defaultAdapterProfile(), 9 * 3600.0);
        HeadlessHost host({parseScript(script), 1200, true});
        video::VideoFile file(path, {kRasterWidth, kRasterHeight, fps});
        video::VideoRecorder recorder(file, fps, {});
        RasterAt rasters(onGrid);
        const Subscription listening = machine.speaker().listen([&recorder](const vyn::SpeakerChange& c) { recorder.speakerChanged(c); });
        machine.attach(host);
        Subscription recording, looking;
        const ProgramOutcome outcome = runProgram(machine, {}, [](Demo& demo) { RunShow(demo); }, [&] {
            recording = machine.observe(recorder);
            looking = machine.observe(rasters);
        });
        EXPECT_EQ(outcome.exitCode, ExitCode::ok) << outcome.message;
        recorder.finish(machine);
        run.end = toSeconds(machine.now());
        run.frames = recorder.frames();
        run.rasters = rasters.taken;
    }
    run.decoded = decodeVideo(path, onGrid);
    return run;
}

constexpr const char* kToClosing =
    "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 key Q waitfor \"8 0 0 - 5 5 5 - 0 1 9 9\" wait 1";
// The title, the introduction, a transition under way, the menu, the closing as it dials.
const std::vector<double> kMoments{0.5, 12.0, 20.3, 80.0, 88.0};

// One run for every check of the .mp4: the way to the closing takes 90 emulated seconds.
TEST(Mp4Video, DecodesToTheRunsFramesPicturesAndTouchTones) {
    TempFolder folder;
    const VideoRun run = videoRun(folder.file("show.mp4"), kToClosing, 30, kMoments);
    const DecodedVideo& d = run.decoded;
    {
        SCOPED_TRACE("streams");
        EXPECT_EQ(d.videoCodec, "h264");
        EXPECT_EQ(d.audioCodec, "aac");
        EXPECT_EQ(d.width, 720);
        EXPECT_EQ(d.height, 400);
        EXPECT_EQ(d.frameRateNumerator, 30);
        EXPECT_EQ(d.frameRateDenominator, 1);
        EXPECT_EQ(d.sampleRate, 48000);
    }
    {
        SCOPED_TRACE("frames");
        ASSERT_FALSE(d.pictureTimes.empty());
        // One frame for each 30th of a second of the run: the last one is frame `frames - 1`.
        EXPECT_EQ(run.frames, static_cast<std::int64_t>(std::floor(run.end * 30)) + 1);
        EXPECT_NEAR(d.pictureTimes.back(), static_cast<double>(run.frames - 1) / 30, 1e-3);
        EXPECT_NEAR(d.duration, run.end, 2.0 / 30);
        EXPECT_NEAR(d.pictureTimes.front(), 0, 1e-6);
        for (std::size_t i = 1; i < d.pictureTimes.size(); ++i) {
            EXPECT_GT(d.pictureTimes[i], d.pictureTimes[i - 1]) << i;
            const double k = d.pictureTimes[i] * 30;
            EXPECT_NEAR(k, std::round(k), 1e-3) << "frame " << i << " is off the grid";
        }
        // Stills are stored once: far fewer pictures than frames.
        EXPECT_LT(static_cast<std::int64_t>(d.pictureTimes.size()), run.frames / 2);
    }
    {
        SCOPED_TRACE("pictures");
        ASSERT_EQ(run.rasters.size(), kMoments.size());
        for (std::size_t k = 0; k < kMoments.size(); ++k) {
            SCOPED_TRACE("at " + std::to_string(kMoments[k]) + " s");
            ASSERT_FALSE(d.shownAt[k].empty());
            EXPECT_GT(psnr(d.shownAt[k], run.rasters[k]), 30.0);
        }
        // And a picture of another moment is not mistaken for it.
        EXPECT_LT(psnr(d.shownAt[0], run.rasters.back()), 20.0);
    }
    {
        SCOPED_TRACE("sound");
        // The order number 800-555-0199: each digit its row tone, then its column tone; a
        // dash is silent.
        const double kTouchTones[] = {697, 770, 852, 941, 1209, 1336, 1477};
        const std::vector<double> expected{852, 1336, 941, 1336, 941, 1336, kSilence, 770, 1336, 770, 1336, 770, 1336,
                                           kSilence, 941, 1336, 697, 1209, 852, 1477, 852, 1477};
        EXPECT_TRUE(findTones(toneSegments(d.sound, kTouchTones), expected)) << "the twelve entries were not heard in order";
        EXPECT_NEAR(seconds(d.sound.size()), run.end, 0.1);
    }
}

struct Container {
    const char* extension;
    int fps;
    const char* video;
    const char* audio;  // "" for none
    double psnr;        // at least; a GIF holds the raster's colours exactly
};

void PrintTo(const Container& c, std::ostream* os) { *os << c.extension << " at " << c.fps << " fps"; }

class OtherContainers : public ::testing::TestWithParam<Container> {};

TEST_P(OtherContainers, HoldTheirCodecsAndTheRaster) {
    TempFolder folder;
    const Container& c = GetParam();
    // The title's colours cycle: every frame differs from the one before.
    const VideoRun run = videoRun(folder.file(std::string("title.") + c.extension), "wait 3", c.fps, {1.0, 2.5});
    EXPECT_EQ(run.decoded.videoCodec, c.video);
    EXPECT_EQ(run.decoded.audioCodec, c.audio);
    EXPECT_EQ(run.frames, static_cast<std::int64_t>(std::floor(run.end * c.fps)) + 1);
    EXPECT_NEAR(run.decoded.duration, run.end, 2.0 / c.fps);
    ASSERT_EQ(run.rasters.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_GE(psnr(run.decoded.shownAt[k], run.rasters[k]), c.psnr) << k;
}

INSTANTIATE_TEST_SUITE_P(Containers, OtherContainers,
                         ::testing::Values(Container{"webm", 60, "vp9", "opus", 25.0}, Container{"gif", 30, "gif", "", 99.0}),
                         [](const auto& named) { return std::string(named.param.extension); });

TEST(VideoOption, AVideoThatCannotBeMadeLeavesNothingBehind) {
    TempFolder folder;
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--headless", "--keys", "wait 1", "--video", folder.file("show.avi")}, ".mp4, .webm or .gif"},
        {{"--headless", "--keys", "wait 1", "--video", folder.file("missing/show.mp4")}, "missing"},
        {{"--keys", "wait 1", "--video", folder.file("show.mp4")}, "--headless"},
        {{"--headless", "--video", folder.file("show.mp4"), "--fps", "25"}, "--fps wants 30 or 60"},
        {{"--headless", "--video", folder.file("show.gif"), "--fps", "60"}, "at most 50 frames a second"},
    };
    for (const auto& c : cases) {
        const RunResult r = runVyndemo(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << c.said;
    }
}

// Each container as its muxer finishes it (a .webm's cues written at the end and pointed to from
// the start, a GIF written straight through) decodes to its codec and lasts the run.
TEST(VideoOption, EveryContainerDecodesToItsCodecAndLength) {
    TempFolder folder;
    const struct {
        const char* name;
        const char* codec;
    } cases[] = {{"t.webm", "vp9"}, {"t.gif", "gif"}, {"t.m4v", "h264"}};
    for (const auto& c : cases) {
        const RunResult r = runVyndemo({"--headless", "--keys", "wait 3", "--video", folder.file(c.name)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const DecodedVideo d = decodeVideo(folder.file(c.name), {});
        EXPECT_EQ(d.videoCodec, c.codec) << c.name;
        EXPECT_NEAR(d.duration, 3.0, 0.15) << c.name;
    }
}

TEST(VideoOption, WritesTheFileWithoutAProgressLineWhenStandardErrorIsNoTerminal) {
    TempFolder folder;
    const RunResult r = runVyndemo({"--headless", "--keys", "wait 2", "--video", folder.file("t.mp4")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"t.mp4"});
    EXPECT_EQ(decodeVideo(folder.file("t.mp4"), {}).videoCodec, "h264");
}

}  // namespace
}  // namespace vyn::test
