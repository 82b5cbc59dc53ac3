#pragma once
// Running the real vyndemo binary from a test: its path comes from the VYNDEMO environment
// variable that the test registration sets.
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
std::string readFile(const std::string& path);

}  // namespace vyn::test
