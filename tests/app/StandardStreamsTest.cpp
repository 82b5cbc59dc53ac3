// The standard descriptors: a run started with one of them closed writes each output where it
// was named (not into whichever file took the free number), and the program's own text on a
// standard output that cannot take it is an error, not a success. The full device is a
// private copy made with mknod in a temporary folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/RunProgram.h"

namespace vyn::test {
namespace {

// The run ends on a waitfor that never sees its text, so that it writes an error message
// (exit 3) after every output has been opened.
const std::string kKeys = "key x wait 12 waitfor \"NEVER ON THE SCREEN\"";

TEST(ClosedDescriptors, EachOutputGetsItsOwnBytesWhateverStandardDescriptorIsClosed) {
    const struct {
        std::string option, toStandardOutput;  // the output tried, and another one sent to "-"
    } outputs[] = {
        {"--dump", "--tones"},
        {"--tones", "--dump"},
        {"--wav", "--dump"},
        {"--png", "--dump"},
    };
    for (const auto& o : outputs) {
        TempFolder folder;
        const std::string file = folder.file("out");
        const std::vector<std::string> args{"--headless", "--timeout", "1", "--keys", kKeys, o.option, file, o.toStandardOutput, "-"};
        const RunResult reference = runVyndemo(args);
        ASSERT_EQ(reference.exitCode, 3) << reference.err;
        const std::string expected = readFile(file);
        ASSERT_FALSE(expected.empty()) << o.option;
        for (const int closed : {0, 1, 2}) {
            ::unlink(file.c_str());
            StartedProgram run(args, {.closed = {closed}, .inChild = {}});
            const RunResult r = run.wait();
            const std::string what = o.option + " with descriptor " + std::to_string(closed) + " closed";
            EXPECT_EQ(r.exitCode, 3) << what << ": " << r.err;
            EXPECT_TRUE(readFile(file) == expected) << what << ": the file holds something else";
            if (closed != 2) {
                EXPECT_EQ(r.err, reference.err) << what;
            }
            if (closed != 1) {
                EXPECT_EQ(r.out, reference.out) << what;
            }
        }
    }
}

TEST(StandardOutput, TextThatCannotBeWrittenIsExitTwoWithTheReason) {
    TempFolder folder;
    const std::string full = folder.file("full");
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "device nodes cannot be made here";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"--version"}, {"--show", "list"}, {"--list-scenes"}}) {
        const RunResult fine = runVyndemo(args);
        EXPECT_EQ(fine.exitCode, 0) << args[0];
        EXPECT_NE(fine.out, "") << args[0];
        // Standard output on the full device: the program opens nothing of its own before it
        // writes, so the redirection is done here, in the child.
        StartedProgram run(args, {.closed = {}, .inChild = [&] {
                                      const int fd = ::open(full.c_str(), O_WRONLY);
                                      return fd >= 0 && ::dup2(fd, 1) == 1;
                                  }});
        const RunResult r = run.wait();
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.err, "vyndemo: cannot write the standard output: No space left on device\n") << args[0];
    }
}

}  // namespace
}  // namespace vyn::test
