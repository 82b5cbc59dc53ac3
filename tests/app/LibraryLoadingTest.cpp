// SDL2, FFmpeg's libraries and libpng, and the hundred-odd libraries they bring, are loaded only
// when a run needs them: live sound or a window, a video, a PNG. The runs that need none of them
// start without them. The dynamic loader's own report says what it loaded.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

constexpr const char* kLoadedOnDemand[] = {"libSDL2", "libavcodec", "libavformat", "libavutil", "libpng"};

TEST(LibraryLoading, RunsThatNeedNoneOfThemLoadNoneOfThem) {
    TempFolder folder;
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"--version"},
        {"--headless", "--keys", "wait 2"},
        {"--headless", "--show", "PriceScreen", "--keys", "wait 1 key Space"},
        {"--headless", "--keys", "wait 2", "--wav", folder.file("track.wav"), "--tones", folder.file("tones.txt")},
        {"--headless", "--keys", "wait 2", "--cast", folder.file("show.cast"), "--dump", folder.file("screen.txt")},
    };
    for (const auto& args : runs) {
        const RunResult r = runVyndemo(args, {"LD_DEBUG=libs"});
        EXPECT_EQ(r.exitCode, 0) << args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "the loader reported nothing";
        for (const char* library : kLoadedOnDemand) EXPECT_EQ(r.err.find(library), std::string::npos) << args.back() << " loaded " << library;
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// How many libraries the loader initialised ("calling init: PATH" once each).
int initialised(const std::string& report) {
    int n = 0;
    for (std::size_t at = report.find("calling init:"); at != std::string::npos; at = report.find("calling init:", at + 1)) ++n;
    return n;
}

// The sanitizers' runtimes are libraries of their own; the count holds for the program as built
// for use.
TEST(LibraryLoading, HelpStartsWithAtMostEightLibraries) {
    const RunResult r = runVyndemo({"--help"}, {"LD_DEBUG=libs"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(initialised(r.err), 0) << r.err;
    EXPECT_LE(initialised(r.err), 8) << r.err;
}
#endif

TEST(LibraryLoading, APictureOrAVideoLoadsWhatItNeedsAndNothingElse) {
    TempFolder folder;
    const RunResult picture = runVyndemo({"--headless", "--keys", "wait 1 png " + folder.file("a.png"), "--png", folder.file("b.png")}, {"LD_DEBUG=libs"});
    ASSERT_EQ(picture.exitCode, 0) << picture.err;
    EXPECT_NE(picture.err.find("libpng"), std::string::npos);
    for (const char* library : {"libSDL2", "libavcodec"}) EXPECT_EQ(picture.err.find(library), std::string::npos) << library;
    EXPECT_TRUE(std::filesystem::exists(folder.file("a.png")) && std::filesystem::exists(folder.file("b.png")));
#if VYN_HAVE_FFMPEG
    const RunResult video = runVyndemo({"--headless", "--keys", "wait 1", "--video", folder.file("a.mp4")}, {"LD_DEBUG=libs"});
    ASSERT_EQ(video.exitCode, 0) << video.err;
    for (const char* library : {"libavcodec", "libavformat", "libavutil"}) EXPECT_NE(video.err.find(library), std::string::npos) << library;
    EXPECT_EQ(video.err.find("libSDL2"), std::string::npos);
#endif
}

// On a machine without them, the run that wants them says so and makes nothing.
TEST(LibraryLoading, WithoutTheLibrariesAVideoOrAPictureIsRefusedWithTheReason) {
    TempFolder folder;
    const std::vector<std::string> hidden = {"LD_PRELOAD=" VYN_LIBRARY_HIDING, "ASAN_OPTIONS=verify_asan_link_order=0"};
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
#if VYN_HAVE_FFMPEG
        {{"--headless", "--keys", "wait 1", "--video", folder.file("show.mp4")},
         "vyndemo: --video needs FFmpeg's libraries (libavcodec59, libavformat59, libavutil57): not found\n"},
#endif
        {{"--headless", "--keys", "wait 1", "--png", folder.file("show.png")}, "PNG pictures need libpng (libpng16-16): not found"},
        {{"--headless", "--keys", "wait 1 png " + folder.file("show.png")}, "PNG pictures need libpng (libpng16-16): not found"},
    };
    for (const auto& c : cases) {
        const RunResult r = runVyndemo(c.args, hidden);
        EXPECT_EQ(r.exitCode, 2) << c.said << "\n" << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << c.said;
    }
    // Everything else still runs.
    EXPECT_EQ(runVyndemo({"--headless", "--keys", "wait 1", "--dump", folder.file("screen.txt")}, hidden).exitCode, 0);
}

}  // namespace
}  // namespace vyn::test
