// Files made aside and named when complete: unnamed where the system allows, named otherwise
// (a file system without O_TMPFILE); either way they replace or create all at once, never replace
// when told to create, and leave nothing when abandoned or when a signal ends the process.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "NoUnnamedFiles.h"
#include "host/TemporaryFile.h"
#include "host/TemporaryNames.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

namespace fs = std::filesystem;

std::string namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        names.push_back(name.starts_with(".vyndemo-") ? ".vyndemo-*" : name);
    }
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& n : names) all += n + " ";
    return all;
}

bool writeText(int fd, const std::string& text) { return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()); }

// What goes wrong, "" when nothing does: the same checks here and where no file can be unnamed.
std::string makeReplaceCreateAbandon(const std::string& folderPath, bool mustBeNamed) {
    std::string wrong;
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) wrong += what + "; ";
    };
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    {
        const int old = ::open((folderPath + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        writeText(old, "old");
        ::close(old);
    }
    try {
        TemporaryFile t(folder);
        expect(!mustBeNamed || !t.unnamed(), "unnamed where it cannot be");
        expect(namesIn(folderPath) == (t.unnamed() ? "out " : ".vyndemo-* out "), "while made: " + namesIn(folderPath));
        writeText(t.fd(), "new");
        expect(readFile(folderPath + "/out") == "old", "replaced before its time");
        expect(t.replace("out") == 0, "replace failed");
        expect(readFile(folderPath + "/out") == "new", "not replaced");

        TemporaryFile made(folder);
        writeText(made.fd(), "made");
        expect(made.create("made") == 0, "create failed");
        expect(readFile(folderPath + "/made") == "made", "not created");

        TemporaryFile refused(folder);
        writeText(refused.fd(), "refused");
        expect(refused.create("out") == EEXIST, "created over a file");
        expect(readFile(folderPath + "/out") == "new", "a file was replaced by create");

        TemporaryFile dropped(folder);
        writeText(dropped.fd(), "dropped");
        dropped.abandon();
    } catch (const std::exception& e) {
        wrong += std::string("threw: ") + e.what();
    }
    expect(namesIn(folderPath) == "made out ", "left: " + namesIn(folderPath));
    ::close(folder);
    return wrong;
}

// `work` in a child process that can make no unnamed file; its answer through a pipe.
std::optional<std::string> withoutUnnamedFiles(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (!refuseUnnamedFiles()) ::_exit(1);
        const std::string answer = work();
        writeText(pipeFds[1], answer);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

TEST(TemporaryFile, ReplacesAndCreatesAllAtOnceAndLeavesNothingWhenAbandoned) {
    {
        TempFolder t;
        EXPECT_EQ(makeReplaceCreateAbandon(t.path, false), "") << "here";
    }
    if (!canRefuseUnnamedFiles()) GTEST_SKIP() << "no seccomp filter here: the named files are not tried";
    TempFolder t;
    const auto answer = withoutUnnamedFiles([&] { return makeReplaceCreateAbandon(t.path, true); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, "") << "named";
}

// A named temporary file, watched, then the signal: the process ends by it, and the file is
// gone; a signal the process was told to ignore stays ignored (and the file stays its own).
TEST(TemporaryNames, ASignalThatEndsTheProcessTakesTheNamedFileWithIt) {
    const struct {
        int signo;
        bool ignored;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGPIPE, false}, {SIGTERM, true}};
    for (const auto& c : cases) {
        TempFolder t;
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (c.ignored) ::signal(c.signo, SIG_IGN);
            const int folder = ::open(t.path.c_str(), O_RDONLY | O_DIRECTORY);
            const int fd = ::openat(folder, ".vyndemo-signal", O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0 || holdTemporaryName(folder, ".vyndemo-signal") < 0) ::_exit(1);
            ::raise(c.signo);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const std::string what = std::string(strsignal(c.signo)) + (c.ignored ? ", ignored" : "");
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
            EXPECT_EQ(namesIn(t.path), ".vyndemo-* ") << what;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signo) << what;
            EXPECT_EQ(namesIn(t.path), "") << what;
        }
    }
}

}  // namespace
}  // namespace vyn::test
