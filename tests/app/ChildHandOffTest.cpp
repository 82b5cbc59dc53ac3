// The hand-off to an outside viewer through the real program, headless: the show goes on when
// the viewer ends, though a process it left running still holds its error stream, and nothing
// the viewer writes reaches the program's own standard output.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

const std::string kPanel1 = "the demo, press the Esc key from the VYN PanelSight Menu.";
const std::string kPanel2 = "to return to the VYN Research Demo, press the Esc key";

TEST(ChildHandOff, TheShowGoesOnWhenTheViewerEndsAndNothingOfItReachesOurOutput) {
    TempFolder folder;
    const std::string fifo = folder.file("release");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The viewer writes to both streams and leaves behind a process that holds its error
    // stream until the test lets it go.
    const std::string viewer =
        ": > '" + folder.file("ran") + "'; echo viewer-out; echo viewer-err >&2; cat '" + fifo + "' >&2 &";
    const std::string script = "waitfor \"" + kPanel1 + "\" wait 0.5 key Enter waitfor \"" + kPanel2 +
                               "\" wait 0.5 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 5 dump " + folder.file("after");
    auto run = std::async(std::launch::async, [&] {
        return runVyndemo({"--headless", "--start", "viewer", "--viewer", viewer, "--keys", script});
    });
    const bool done = run.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Lets the leftover go, either way (there is none to let go if the viewer never ran). The
    // leftover may not have opened its end yet: a writer is refused until it has.
    int writer = -1;
    for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         (writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
         std::chrono::steady_clock::now() < giveUp;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (writer >= 0) ::close(writer);
    EXPECT_GE(writer, 0) << "the viewer's leftover was not there";
    ASSERT_TRUE(done) << "the show still waited after the viewer had ended";
    const RunResult r = run.get();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file("ran")));
    EXPECT_EQ(r.out, "");
    EXPECT_NE(readFile(folder.file("after")).find("* VYN INFORMATION MENU *"), std::string::npos);
}

// A viewer that never ends: headless, emulated time stands still while it runs, so the time the
// script allows a waitfor is the longest it may take; then its processes are ended and the run
// too, with one line and exit 3.
TEST(ChildHandOff, AViewerThatNeverEndsIsEndedWhenTheWaitforTimeIsUp) {
    TempFolder folder;
    const std::string viewer = "echo $$ > '" + folder.file("pid") + "'; sleep 1000";
    const std::string script = "waitfor \"" + kPanel1 + "\" wait 0.5 key Enter waitfor \"" + kPanel2 +
                               "\" wait 0.5 key Enter waitfor \"* VYN INFORMATION MENU *\"";
    auto run = std::async(std::launch::async, [&] {
        return runVyndemo({"--headless", "--start", "viewer", "--timeout", "2", "--viewer", viewer, "--keys", script});
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the run still waits for its viewer";
    const RunResult r = run.get();
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("did not end within"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // The viewer's shell is gone, and its sleep with it.
    const std::string pid = readFile(folder.file("pid"));
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(::kill(std::stoi(pid), 0), 0);
}

}  // namespace
}  // namespace vyn::test
