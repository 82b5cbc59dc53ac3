// A child program run for the show: waited for itself, never for what it leaves running; in a
// terminal its streams are the terminal's; without one its output never reaches ours and its
// error stream is kept; given a time limit, it and everything it started are ended there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "host/ChildProcess.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

ChildCommand shell(const std::string& script) { return {{"/bin/sh", "-c", script}, {"PATH=/usr/bin:/bin"}}; }

// Sends one of our own streams to a file while it lives, for seeing what a child wrote there.
class StreamToFile {
public:
    StreamToFile(int fd, const std::string& path) : fd_(fd), saved_(::dup(fd)) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, fd);
        ::close(file);
    }
    ~StreamToFile() {
        ::dup2(saved_, fd_);
        ::close(saved_);
    }

private:
    int fd_, saved_;
};

struct Leftover {
    ChildStreams streams;
    const char* name;
};

class ChildLeavesAProcessRunning : public ::testing::TestWithParam<Leftover> {};

// The child leaves behind a process that holds its error stream until the test lets it go
// (it waits to read a FIFO). The run ends with the child; waiting for the stream would hang.
TEST_P(ChildLeavesAProcessRunning, TheShowGoesOnWhenTheChildEnds) {
    TempFolder folder;
    const std::string fifo = folder.file("release");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string errors = folder.file("errors");
    std::future<ChildOutcome> outcome;
    {
        StreamToFile quiet(2, errors);
        outcome = std::async(std::launch::async, [&] {
            return runChildProcess(shell("echo before >&2; cat " + fifo + " >&2 & exit 3"), GetParam().streams);
        });
        const bool done = outcome.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // Let the leftover go either way, so that nothing outlives the test.
        const int writer = ::open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, "after\n", 6), 6);
        ::close(writer);
        ASSERT_TRUE(done) << "still waiting after the child had ended";
    }
    const ChildOutcome result = outcome.get();
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.status, 3);
    if (GetParam().streams == ChildStreams::detached) EXPECT_EQ(result.complaint, "before\n");
    else EXPECT_EQ(result.complaint, "");
}

INSTANTIATE_TEST_SUITE_P(Streams, ChildLeavesAProcessRunning,
                         ::testing::Values(Leftover{ChildStreams::terminal, "terminal"},
                                           Leftover{ChildStreams::detached, "detached"}),
                         [](const auto& named) { return std::string(named.param.name); });

TEST(ChildStreams, InATerminalTheChildWritesWhereWeWriteAndNothingIsKept) {
    TempFolder folder;
    ChildOutcome result;
    {
        StreamToFile out(1, folder.file("out"));
        StreamToFile err(2, folder.file("err"));
        result = runChildProcess(shell("echo to-out; echo to-err >&2"), ChildStreams::terminal);
    }
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.complaint, "");
    EXPECT_EQ(readFile(folder.file("out")), "to-out\n");
    EXPECT_EQ(readFile(folder.file("err")), "to-err\n");
}

TEST(ChildStreams, WithoutATerminalNothingOfTheChildReachesOurStreams) {
    TempFolder folder;
    ChildOutcome result;
    {
        StreamToFile out(1, folder.file("out"));
        StreamToFile err(2, folder.file("err"));
        result = runChildProcess(shell("echo to-out; echo to-err >&2; read line; echo \"read [$line]\" >&2"),
                                 ChildStreams::detached);
    }
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.complaint, "to-err\nread []\n");
    EXPECT_EQ(readFile(folder.file("out")), "");
    EXPECT_EQ(readFile(folder.file("err")), "");
}

TEST(ChildStreams, AProgramThatCannotStartIsSaidSo) {
    for (const ChildStreams streams : {ChildStreams::terminal, ChildStreams::detached}) {
        const ChildOutcome result = runChildProcess({{"/nonexistent/program"}, {}}, streams);
        EXPECT_FALSE(result.started);
    }
}

// The child writes its process group (its own) to a file first, so that the test can see
// whether anything of the group is left.
TEST(ChildLimit, AChildPastItsTimeIsEndedWithEverythingItStarted) {
    using namespace std::chrono_literals;
    const struct {
        const char* what;
        std::string script;  // after the line that writes the group
        std::chrono::milliseconds limit;
        bool ended;
        int status;
    } cases[] = {
        {"ends in time", "echo done >&2; exit 4", 60s, false, 4},
        {"never ends, nor what it started", "sleep 1000 & sleep 1000", 100ms, true, 128 + SIGTERM},
        {"ignores SIGTERM, and so does what it started", "trap '' TERM; sleep 1000 & sleep 1000", 100ms, true, 128 + SIGKILL},
        {"ends at SIGTERM, leaving one that ignores it", "(trap '' TERM; sleep 1000) & sleep 1000", 100ms, true, 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const std::string groupFile = folder.file("group");
        const std::string script = "ps_group=$$; echo $ps_group > '" + groupFile + "'; " + c.script;
        auto run = std::async(std::launch::async, [&] {
            return runChildProcess(shell(script), ChildStreams::detached, {.limit = c.limit, .terminal = -1});
        });
        ASSERT_EQ(run.wait_for(60s), std::future_status::ready) << c.what << ": still waiting";
        const ChildOutcome outcome = run.get();
        EXPECT_TRUE(outcome.started) << c.what;
        EXPECT_EQ(outcome.endedAtLimit, c.ended) << c.what;
        EXPECT_EQ(outcome.status, c.status) << c.what;
        // What was killed is gone once the system has reaped it (it was handed to init).
        const pid_t group = std::stoi(readFile(groupFile));
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (::kill(-group, 0) == 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(20ms);
        EXPECT_NE(::kill(-group, 0), 0) << c.what << ": something of the child's group is still there";
        if (!c.ended) {
            EXPECT_EQ(outcome.complaint, "done\n") << c.what;
        }
    }
}

}  // namespace
}  // namespace vyn::test
