// The window as a user meets it, on a private X display: it shows what the headless PNG of the
// same moment shows, its title names the scene, keys reach the show, F11 makes it full screen
// and back, and closing it ends the run with 130. Skipped where Xvfb is not installed.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <thread>

#include "VirtualDisplay.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

Raster decodePng(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_RGB;
    Raster r{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, r.pixels.data(), 0, nullptr)) return {};
    return r;
}

// The picture headless, at both phases of the cursor's blink: a live window may show either.
std::vector<Raster> headlessPictures(const std::vector<std::string>& options) {
    std::vector<Raster> pictures;
    for (const char* wait : {"wait 1", "wait 1.12"}) {  // 8 frames of 70 Hz apart
        TempFolder folder;
        std::vector<std::string> args{"--headless", "--show", "InfoMenuScreen", "--aspect", "--keys", wait, "--png",
                                      folder.file("shot.png")};
        args.insert(args.end(), options.begin(), options.end());
        const RunResult run = runVyndemo(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        pictures.push_back(decodePng(readFile(folder.file("shot.png"))));
    }
    EXPECT_NE(pictures[0], pictures[1]) << "the two phases look alike: the cursor is not where it is expected";
    return pictures;
}

// Waits until the window shows one of `pictures`; else says how the last look differed.
testing::AssertionResult showsOneOf(VirtualDisplay& x, Window w, const std::vector<Raster>& pictures, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Raster shown;
    while (std::chrono::steady_clock::now() < until) {
        shown = x.pixels(w);
        for (const Raster& p : pictures)
            if (shown == p) return testing::AssertionSuccess();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    auto failure = testing::AssertionFailure() << "the window shows " << shown.width << " x " << shown.height;
    for (const Raster& p : pictures) {
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < std::min(p.pixels.size(), shown.pixels.size()); ++i)
            if (p.pixels[i] != shown.pixels[i] && differing++ == 0) first = i / 3;
        failure << "; " << differing << " bytes differ from a " << p.width << " x " << p.height << " picture, first at ("
                << first % static_cast<std::size_t>(std::max(p.width, 1)) << ", "
                << first / static_cast<std::size_t>(std::max(p.width, 1)) << ")";
    }
    return failure;
}

#define NEEDS_DISPLAY(x)                                                                          \
    if (!(x).installed()) GTEST_SKIP() << "no Xvfb here (Debian package xvfb): the window is not tried"; \
    ASSERT_EQ((x).failure(), "")

TEST(WindowRun, ShowsWhatTheHeadlessPngShows) {
    VirtualDisplay x(1024, 768);
    NEEDS_DISPLAY(x);
    const std::vector<Raster> expected = headlessPictures({});
    LiveRun run({"--window", "--mute", "--show", "InfoMenuScreen"}, x.name());
    const auto w = x.waitForWindow("vyndemo", 20);
    ASSERT_TRUE(w) << run.errors();
    int width = 0, height = 0;
    x.size(*w, width, height);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 540);
    EXPECT_TRUE(showsOneOf(x, *w, expected, 10));
    x.pressKey(*w, XK_space);  // any key ends the picture
    EXPECT_EQ(run.waitForExit(10), 0) << run.errors();
}

TEST(WindowRun, TheTitleNamesTheSceneAndKeysReachTheShowAndItsTextIsWritten) {
    VirtualDisplay x(1024, 768);
    NEEDS_DISPLAY(x);
    TempFolder folder;
    LiveRun run({"--window", "--mute", "--transcript", folder.file("text")}, x.name());
    const auto w = x.waitForWindow("vyndemo", 20);
    ASSERT_TRUE(w) << run.errors();
    EXPECT_TRUE(x.waitForTitle(*w, "vyndemo: title", 10)) << x.title(*w);
    x.pressKey(*w, XK_Return);
    EXPECT_TRUE(x.waitForTitle(*w, "vyndemo: introduction", 10)) << x.title(*w);
    // Q in a timed wait (a Q in a transition only skips it): the order line is typed and the
    // demo ends.
    std::optional<int> exit;
    for (int tries = 0; tries < 30 && !exit; ++tries) {
        x.pressKey(*w, XK_q);
        exit = run.waitForExit(2);
    }
    EXPECT_EQ(exit, 0) << run.errors();
    // The scenes seen, and the order line and the number that Q ends with, as the last lines.
    const std::string text = readFile(folder.file("text"));
    EXPECT_EQ(text.rfind("[0:00.0] Scene: Title\n", 0), 0u) << text;
    EXPECT_NE(text.find("] Scene: Introduction\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] To order the VYN Research Systems for your station dial...\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("] 800-555-0199\n")) << text;
}

TEST(WindowRun, FullScreenTogglesAndScalesDotForDot) {
    VirtualDisplay x(1440, 1080);
    NEEDS_DISPLAY(x);
    const std::vector<Raster> plain = headlessPictures({}), doubled = headlessPictures({"--scale", "2"});
    LiveRun run({"--window", "--mute", "--show", "InfoMenuScreen"}, x.name());
    const auto w = x.waitForWindow("vyndemo", 20);
    ASSERT_TRUE(w) << run.errors();
    // F11 once the picture is there, as a user presses it: a window that the manager has not
    // mapped yet may be given the full screen's state before the manager can act on it.
    ASSERT_TRUE(showsOneOf(x, *w, plain, 10));
    int width = 0, height = 0;
    x.pressKey(*w, XK_F11);
    EXPECT_TRUE(showsOneOf(x, *w, doubled, 10));
    x.size(*w, width, height);
    EXPECT_EQ(width, 1440);
    EXPECT_EQ(height, 1080);
    x.pressKey(*w, XK_Return, XK_Alt_L);  // Alt+Enter: back
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((width != 720 || height != 540) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        x.size(*w, width, height);
    }
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 540);
}

TEST(WindowRun, WithoutATerminalTheShowOpensAWindowAndClosingItEndsTheRunLikeCtrlC) {
    VirtualDisplay x(1024, 768);
    NEEDS_DISPLAY(x);
    LiveRun run({"--mute"}, x.name());  // standard input is not a terminal, a display is there
    const auto w = x.waitForWindow("vyndemo", 20);
    ASSERT_TRUE(w) << run.errors();
    EXPECT_TRUE(x.waitForTitle(*w, "vyndemo: title", 10)) << x.title(*w);
    x.close(*w);
    EXPECT_EQ(run.waitForExit(10), 130) << run.errors();
}

}  // namespace
}  // namespace vyn::test
