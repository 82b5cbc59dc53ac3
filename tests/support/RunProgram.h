#pragma once
// Running the real vyndemo binary from a test: its path comes from the VYNDEMO environment
// variable that the test registration sets.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vyn::test {

struct RunResult {
    int exitCode;
    std::string out, err;
};

std::string vyndemoPath();
// Runs vyndemo with `args` (no shell involved), standard input from /dev/null, in
// `workingFolder` when one is given.
RunResult runVyndemo(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {},
                     const std::string& workingFolder = "");
// A fresh temporary folder, removed when the object goes.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    std::string path;
    std::string file(const std::string& name) const { return path + "/" + name; }
};
// The real program started in the background, its output going to files: for tests that act
// on it while it runs (a signal at a known moment) or start it in an unusual way.
class StartedProgram {
public:
    struct How {
        std::vector<int> closed;  // of descriptors 0, 1 and 2, the ones left closed
        // Run in the child before the program starts (async-signal-safe calls only); its
        // false ends the child with 127.
        std::function<bool()> inChild;
    };
    explicit StartedProgram(const std::vector<std::string>& args, How how = {});
    ~StartedProgram();  // a program still running is killed
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the end: the exit code, or 128 + the signal that ended it.
    RunResult wait();

private:
    pid_t pid_ = -1;
    TempFolder files_;  // its standard output and error
    std::string outPath_, errPath_;
    bool waited_ = false;
};

std::string readFile(const std::string& path);

}  // namespace vyn::test
