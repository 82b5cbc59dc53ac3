// The --wav sound track as a file: its header, its length, written whole or not at all, and
// refused before the show when it cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/RunDriver.h"
#include "app/Options.h"
#include "host/OutputFile.h"
#include "support/RunProgram.h"
#include "support/SoundProbe.h"

namespace vyn::test {
namespace {

std::uint32_t word32(const std::string& f, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8 |
                                      static_cast<unsigned char>(f[at + 2]) << 16 |
                                      static_cast<std::uint32_t>(static_cast<unsigned char>(f[at + 3])) << 24);
}
std::uint16_t word16(const std::string& f, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(f[at]) | static_cast<unsigned char>(f[at + 1]) << 8);
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

Options wavOptions(const std::string& path) {
    Options o;
    o.headless = true;
    o.wavFile = path;
    return o;
}

// Half a second of 440 Hz from the start, then silence until the tenth tick.
void halfSecondOfA(Demo& demo) {
    demo.console().SoundTone(440, 9.1);
    demo.toolkit().WaitTicks(10);
}

TEST(SoundTrackFile, HeaderDescribes16BitMono48kHzForTheRunsLength) {
    TempFolder folder;
    const std::string path = folder.file("a.wav");
    ASSERT_EQ(runOnHost(wavOptions(path), RunHost::headless, {}, halfSecondOfA), ExitCode::ok);
    const std::string f = readFile(path);
    ASSERT_GE(f.size(), 44u);
    EXPECT_EQ(f.substr(0, 4), "RIFF");
    EXPECT_EQ(word32(f, 4), f.size() - 8);
    EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(word32(f, 16), 16u);     // format chunk size
    EXPECT_EQ(word16(f, 20), 1);       // integer PCM
    EXPECT_EQ(word16(f, 22), 1);       // mono
    EXPECT_EQ(word32(f, 24), 48000u);  // samples a second
    EXPECT_EQ(word32(f, 28), 96000u);  // bytes a second
    EXPECT_EQ(word16(f, 32), 2);       // bytes a sample
    EXPECT_EQ(word16(f, 34), 16);      // bits a sample
    EXPECT_EQ(f.substr(36, 4), "data");
    EXPECT_EQ(word32(f, 40), f.size() - 44);

    // The run ends at the tenth tick (549 ms), and the track with it, but for the last fade.
    const Samples track = wavSamples(f);
    const double length = seconds(track.size());
    EXPECT_GT(length, 10 * 65536.0 / 1193182);
    EXPECT_LT(length, 10 * 65536.0 / 1193182 + 0.005);
    EXPECT_GT(toneAmplitude(std::span(track).subspan(sampleAt(0.1), sampleAt(0.3)), 440), 0.2);
    EXPECT_LT(peak(std::span(track).subspan(sampleAt(0.51))), 0.005);  // the high-pass settling
}

// The old file stays as it was while the show runs; at the end the whole new track replaces
// it, and nothing else is left in the folder.
TEST(SoundTrackFile, WrittenAsATemporaryFileAndRenamedAtTheEnd) {
    TempFolder folder;
    const std::string path = folder.file("show.wav");
    writeOutputFile(path, "old");
    bool sawOldFile = false;
    const ExitCode exitCode = runOnHost(wavOptions(path), RunHost::headless, {}, [&](Demo& demo) {
        halfSecondOfA(demo);
        sawOldFile = readFile(path) == "old" && filesIn(folder.path).size() == 1;
    });
    EXPECT_EQ(exitCode, ExitCode::ok);
    EXPECT_TRUE(sawOldFile);
    EXPECT_EQ(filesIn(folder.path), std::vector<std::string>{"show.wav"});
    EXPECT_EQ(readFile(path).substr(0, 4), "RIFF");
}

TEST(SoundTrackFile, AnUnwritablePathIsRefusedBeforeTheShow) {
    bool ran = false;
    EXPECT_EQ(runOnHost(wavOptions("/nonexistent-folder/show.wav"), RunHost::headless, {}, [&](Demo&) { ran = true; }), ExitCode::badInput);
    EXPECT_FALSE(ran);

    const RunResult r = runVyndemo({"--headless", "--wav", "/nonexistent-folder/show.wav"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("/nonexistent-folder"), std::string::npos) << r.err;
}

TEST(SoundTrackFile, TheCommandLineTakesWavAndMute) {
    const Options o = parseOptions({"--headless", "--wav", "x.wav", "--mute"});
    EXPECT_EQ(o.wavFile, "x.wav");
    EXPECT_TRUE(o.mute);
    EXPECT_FALSE(parseOptions({"--headless"}).mute);
    EXPECT_THROW(parseOptions({"--headless", "--wav"}), OptionsError);
    const std::string usage = usageText();
    EXPECT_NE(usage.find("--wav FILE"), std::string::npos);
    EXPECT_NE(usage.find("--mute"), std::string::npos);
}

// The same script gives the same track, to the byte.
TEST(SoundTrackFile, TwoRunsOfTheSameScriptGiveTheSameTrack) {
    TempFolder folder;
    std::string tracks[2];
    for (int i = 0; i < 2; ++i) {
        const std::string path = folder.file("t" + std::to_string(i) + ".wav");
        const RunResult r = runVyndemo({"--headless", "--keys", "wait 2 key Space wait 20 key x", "--wav", path});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        tracks[i] = readFile(path);
    }
    EXPECT_GT(tracks[0].size(), 44u + 2 * 48000 * 20);
    EXPECT_GT(peak(wavSamples(tracks[0])), 0.1);
    EXPECT_TRUE(tracks[0] == tracks[1]);
}

// Through a FIFO the track goes out as it is made, with the header of a stream of unknown
// length, and its samples are those of the file.
TEST(SoundTrackFile, ThroughAFifoTheSamplesAreTheFilesAndTheHeaderSaysToTheEnd) {
    TempFolder folder;
    const std::vector<std::string> run{"--headless", "--keys", "wait 2 key Space wait 20 key x", "--wav"};
    auto toFile = run;
    toFile.push_back(folder.file("t.wav"));
    ASSERT_EQ(runVyndemo(toFile).exitCode, 0);
    const std::string file = readFile(folder.file("t.wav"));

    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string streamed;
    std::thread reader([&] { streamed = readFile(fifo); });
    auto toFifo = run;
    toFifo.push_back(fifo);
    const RunResult r = runVyndemo(toFifo);
    reader.join();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(streamed.size(), file.size());
    EXPECT_EQ(word32(streamed, 4), 0xFFFFFFFFu);
    EXPECT_EQ(word32(streamed, 40), 0xFFFFFFFFu);
    EXPECT_EQ(streamed.substr(8, 32), file.substr(8, 32));
    EXPECT_TRUE(streamed.substr(44) == file.substr(44));
}

// A reader that goes away early is a write error of the output, reported with exit code 2, not
// a SIGPIPE that kills the program.
TEST(SoundTrackFile, AReaderThatGoesAwayEndsTheRunWithTheReason) {
    TempFolder folder;
    const std::string fifo = folder.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        char start[100];
        in.read(start, sizeof start);
    });
    const RunResult r = runVyndemo({"--headless", "--keys", "wait 2 key Space wait 20 key x", "--wav", fifo});
    reader.join();
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "vyndemo: cannot write '" + fifo + "': Broken pipe\n");
}

}  // namespace
}  // namespace vyn::test
