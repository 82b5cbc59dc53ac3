// Through the real program: a few hundred runs with random key scripts, seeded so that a
// failure can be repeated. Every run must end normally (Esc in the closing, Q in a timed wait)
// or by the end of its script, never by a crash or a runtime error.
#include <gtest/gtest.h>

#include <future>
#include <random>

#include "ShowOutputs.h"

namespace vyn::test {
namespace {

constexpr unsigned kSeed = 19901015;
constexpr int kRuns = 240;
constexpr int kParallelRuns = 4;

// Menu choices come often and quitting rarely, so that the runs go deep into the tours; the
// rest advance, pause, go back, restart or mean nothing.
const char* const kKeys[] = {"1", "2", "3", "4", "5", "1", "2", "3", "4", "5", "1", "2", "3", "4", "5",
                             "Enter", "Enter", "Enter", "Enter", "Space", "Space", "Esc", "Esc", "x", "F1", "Up",
                             "0", "a", "q", "Q"};

std::string randomScript(std::mt19937& random) {
    std::uniform_int_distribution<int> steps(8, 40), key(0, static_cast<int>(std::size(kKeys)) - 1), kind(0, 2);
    std::uniform_real_distribution<double> pause(0.0, 25.0);
    std::string script;
    for (int i = steps(random); i > 0; --i) {
        if (kind(random) == 0) {
            script += "wait " + std::to_string(pause(random)) + " ";
        } else {
            script += "key ";
            script += kKeys[key(random)];
            script += " ";
        }
    }
    return script;
}

TEST(RandomKeys, EveryRunEndsNormallyOrByTheEndOfItsScript) {
    std::mt19937 random(kSeed);
    std::vector<std::string> scripts;
    for (int i = 0; i < kRuns; ++i) scripts.push_back(randomScript(random));
    for (std::size_t first = 0; first < scripts.size(); first += kParallelRuns) {
        std::vector<std::future<RunResult>> running;
        for (std::size_t i = first; i < std::min(scripts.size(), first + kParallelRuns); ++i)
            running.push_back(std::async(std::launch::async, [&, i] { return runVyndemo({"--headless", "--keys", scripts[i]}); }));
        for (std::size_t i = 0; i < running.size(); ++i) {
            const RunResult r = running[i].get();
            EXPECT_EQ(r.exitCode, 0) << "run " << first + i << ": " << scripts[first + i] << "\n" << r.err;
            EXPECT_EQ(r.err, "") << "run " << first + i << ": " << scripts[first + i];
        }
    }
}

}  // namespace
}  // namespace vyn::test
