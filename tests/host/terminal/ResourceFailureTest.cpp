// A machine that refuses the program what it needs before the show can start (no file
// descriptors left) ends the run with one line and exit code 1, the terminal as it was found.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PtyRun.h"

namespace vyn::test {
namespace {

TEST(ResourceFailure, NoFileDescriptorsLeftEndsTheRunWithOneLineAndExitOne) {
#ifdef __SANITIZE_ADDRESS__
    // UndefinedBehaviorSanitizer checks a virtual call on a type it has not seen by reading
    // memory through a pipe of its own, which cannot be made here either: it would take the
    // call for one on an invalid object. The Release build runs this test.
    GTEST_SKIP() << "the sanitizers need file descriptors of their own";
#endif
    const auto program = PtyRun::program({"--mute"}, {"TERM=xterm-256color", "PATH=/usr/bin:/bin", "LANG=C.UTF-8"});
    PtyRun run({80, 25}, [program] {
        // Standard input, output and error and one more: the show's own pipes cannot be made.
        ::close_range(3, ~0U, 0);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_NOFILE, &limit);
        program();
    });
    const auto status = run.waitForExit();
    ASSERT_TRUE(status && WIFEXITED(*status)) << run.transcript();
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    const std::string& t = run.transcript();
    EXPECT_EQ(t.rfind("vyndemo: ", 0), 0u) << t;
    EXPECT_EQ(t.find('\n'), t.size() - 1) << t;  // one line (the terminal turns it into CR LF)
    EXPECT_FALSE(run.screen().altScreen());
    const termios now = run.modes(), start = run.modesAtStart();
    EXPECT_EQ(now.c_lflag, start.c_lflag);
    EXPECT_EQ(now.c_iflag, start.c_iflag);
    EXPECT_EQ(now.c_oflag, start.c_oflag);
}

}  // namespace
}  // namespace vyn::test
