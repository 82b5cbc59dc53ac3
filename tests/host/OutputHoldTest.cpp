// What was checked is what is written, through the real program: a run is held at a known
// moment (the script writes a dump into a FIFO whose buffer the dump overflows, and the test
// has not read it yet), and while it waits there the test swaps the output's file or folder
// for links to elsewhere, or sends it a signal. Nothing is sent where the links lead, and a
// run that a signal ends leaves the old files as they were and nothing of its own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "NoUnnamedFiles.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

namespace fs = std::filesystem;

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The FIFO the run's script dumps into: the run is inside that write from reached() until
// release(). Its buffer is made smaller than a dump, so that the write cannot finish alone.
class Hold {
public:
    explicit Hold(const std::string& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0);
        ::chmod(path.c_str(), 0666);
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(::fcntl(fd_, F_SETPIPE_SZ, 4096), 0);
    }
    ~Hold() { ::close(fd_); }
    // Until the run is in the write (its first bytes have come); false after a minute.
    bool reached() {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 60000) == 1 && (p.revents & POLLIN);
    }
    // Reads the dump to its end, and so lets the run go on.
    void release() {
        ::fcntl(fd_, F_SETFL, 0);
        char buffer[4096];
        while (::read(fd_, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int fd_ = -1;
};

// {d}/w is the output's folder, {d}/elsewhere where the links lead, {d}/hold the FIFO.
struct Layout {
    Layout() {
        fs::create_directory(at("w"));
        fs::create_directory(at("elsewhere"));
        writeText(at("elsewhere/victim"), "victim");
        writeText(at("elsewhere/out"), "victim");
    }
    std::string at(const std::string& name) const { return temp.path + "/" + name; }
    TempFolder temp;
};

const std::string kBefore = "key x wait 10";
const std::string kAfter = " wait 2";

// The output of the same run, written plainly.
std::string referenceOutput(const std::string& option) {
    TempFolder t;
    const RunResult r = runVyndemo({"--headless", "--keys", kBefore + " dump " + t.file("hold") + kAfter, option, t.file("out")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return readFile(t.file("out"));
}

void replaceWithLink(const std::string& path, const std::string& target) {
    fs::remove(path);
    fs::create_symlink(target, path);
}

// The names in a folder and the contents of its files (only the size of a long one, so that
// a failure reads well).
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string text = fs::is_regular_file(fs::symlink_status(e.path())) ? readFile(e.path().string()) : "(not a file)";
        if (text.size() > 40) text = std::to_string(text.size()) + " bytes";
        all[e.path().filename().string()] = text;
    }
    return all;
}

TEST(OutputHold, WhatWasCheckedIsWrittenWhateverIsSwappedDuringTheRun) {
    const struct {
        const char* what;
        std::string output;  // the path named, under {d}
        std::function<void(Layout&)> before, during;
        std::string writtenAt;  // where the output must be, under {d}
    } cases[] = {
        {"the file swapped for a link", "w/out", [](Layout& l) { writeText(l.at("w/out"), "old"); },
         [](Layout& l) { replaceWithLink(l.at("w/out"), l.at("elsewhere/victim")); }, "w/out"},
        {"a new name taken by a link", "w/out", [](Layout&) {},
         [](Layout& l) { fs::create_symlink(l.at("elsewhere/victim"), l.at("w/out")); }, "w/out"},
        {"the folder moved and a link in its place", "w/out", [](Layout& l) { writeText(l.at("w/out"), "old"); },
         [](Layout& l) {
             fs::rename(l.at("w"), l.at("w.moved"));
             fs::create_directory_symlink(l.at("elsewhere"), l.at("w"));
         },
         "w.moved/out"},
        {"both: the folder moved, a link in its place, the file a link", "w/out",
         [](Layout& l) { writeText(l.at("w/out"), "old"); },
         [](Layout& l) {
             fs::rename(l.at("w"), l.at("w.moved"));
             fs::create_directory_symlink(l.at("elsewhere"), l.at("w"));
             replaceWithLink(l.at("w.moved/out"), l.at("elsewhere/victim"));
         },
         "w.moved/out"},
        {"the link the user named, pointed elsewhere", "w/link",
         [](Layout& l) {
             writeText(l.at("w/out"), "old");
             fs::create_symlink("out", l.at("w/link"));
         },
         [](Layout& l) { replaceWithLink(l.at("w/link"), l.at("elsewhere/victim")); }, "w/out"},
    };
    // The dump is opened at the end of the run, the tone log and the sound track at its start.
    for (const std::string option : {"--dump", "--tones", "--wav"}) {
        const std::string expected = referenceOutput(option);
        ASSERT_FALSE(expected.empty()) << option;
        for (const auto& c : cases) {
            const std::string what = option + ", " + c.what;
            Layout l;
            c.before(l);
            Hold hold(l.at("hold"));
            StartedProgram run({"--headless", "--keys", kBefore + " dump " + l.at("hold") + kAfter, option, l.at(c.output)});
            ASSERT_TRUE(hold.reached()) << what;
            c.during(l);
            hold.release();
            const RunResult r = run.wait();
            EXPECT_EQ(r.exitCode, 0) << what << ": " << r.err;
            EXPECT_EQ(contentsOf(l.at("elsewhere")), (std::map<std::string, std::string>{{"out", "victim"}, {"victim", "victim"}}))
                << what;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(l.at(c.writtenAt)))) << what;
            EXPECT_TRUE(readFile(l.at(c.writtenAt)) == expected) << what << ": not the run's output";
        }
    }
}

TEST(OutputHold, ASignalDuringTheRunLeavesTheOldFilesAndNothingElse) {
    const bool named = canRefuseUnnamedFiles();
    for (const bool unnamedRefused : {false, true}) {
        if (unnamedRefused && !named) continue;
        for (const int signo : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
            const std::string what = std::string(strsignal(signo)) + (unnamedRefused ? ", named temporary files" : "");
            Layout l;
            const std::map<std::string, std::string> old{{"out.wav", "old sound"}, {"tones.txt", "old tones"}, {"dump.txt", "old dump"}};
            for (const auto& [name, text] : old) writeText(l.at("w/" + name), text);
            Hold hold(l.at("hold"));
            StartedProgram::How how;
            if (unnamedRefused) how.inChild = refuseUnnamedFiles;
            StartedProgram run({"--headless", "--keys", kBefore + " dump " + l.at("hold") + kAfter, "--wav", l.at("w/out.wav"),
                                "--tones", l.at("w/tones.txt"), "--dump", l.at("w/dump.txt")},
                               how);
            ASSERT_TRUE(hold.reached()) << what;
            if (unnamedRefused) {
                // The sound track and the tone log are being made under names of their own.
                EXPECT_EQ(contentsOf(l.at("w")).size(), old.size() + 2) << what;
            }
            ::kill(run.pid(), signo);
            EXPECT_EQ(run.wait().exitCode, 128 + signo) << what;
            auto left = contentsOf(l.at("w"));
            // A killed process cannot remove names: only unnamed files leave nothing then.
            if (signo == SIGKILL && unnamedRefused) std::erase_if(left, [](const auto& e) { return e.first.starts_with(".vyndemo-"); });
            EXPECT_EQ(left, old) << what;
        }
    }
}

}  // namespace
}  // namespace vyn::test
