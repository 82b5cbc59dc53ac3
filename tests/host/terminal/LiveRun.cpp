#include "LiveRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "pc/Cp437.h"

namespace vyn::test {

std::vector<std::string> environment(bool truecolor) {
    std::vector<std::string> env{"TERM=xterm-256color", "PATH=/usr/bin:/bin", "HOME=/tmp", "LANG=C.UTF-8"};
    if (truecolor) env.push_back("COLORTERM=truecolor");
    return env;
}

Showing xterm256(bool truecolor) { return {truecolor ? terminal::ColourDepth::direct : terminal::ColourDepth::palette256}; }

std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "vyn_terminal_" + std::to_string(::getpid()) + "_" + name;
}

DumpedScreen readDump(const std::string& path, Monitor monitor) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_GE(lines.size(), 50u) << path;
    std::vector<std::uint8_t> page(4000, 0);
    for (std::size_t r = 0; r < 25 && r < lines.size(); ++r) {
        std::size_t pos = 0;
        for (int c = 0; c < 80; ++c) {
            const auto ch = cp437::decodeUtf8(lines[r], pos);
            page[r * 160 + static_cast<std::size_t>(c) * 2] = ch ? cp437::fromUnicode(*ch).value_or('?') : '?';
        }
        for (int c = 0; c < 80 && 25 + r < lines.size(); ++c)
            page[r * 160 + static_cast<std::size_t>(c) * 2 + 1] =
                static_cast<std::uint8_t>(std::stoi(lines[25 + r].substr(static_cast<std::size_t>(c) * 2, 2), nullptr, 16));
    }
    DumpedScreen d;
    terminal::composeFrame(page, monitor, true, d.frame);
    for (std::size_t i = 0; i < 2000; ++i) d.blinking.push_back(page[2 * i + 1] & 0x80);
    return d;
}

DumpedScreen headlessScreen(const std::vector<std::string>& args, Monitor monitor) {
    const std::string dump = tempPath("headless.txt");
    std::string command = PtyRun::programPath() + " --headless --dump " + dump;
    for (const auto& a : args) command += " " + a;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readDump(dump, monitor);
}

std::string differenceAt(const std::vector<VtermCell>& cells, TerminalSize size, int top, const DumpedScreen& want,
                         Showing showing) {
    return frameDifference(cells, size.columns, want.frame, top, (size.columns - 80) / 2, showing, want.blinking);
}

std::string differenceFrom(const std::vector<VtermCell>& cells, TerminalSize size, const DumpedScreen& want, Showing showing) {
    return differenceAt(cells, size, (size.rows - 25) / 2, want, showing);
}

std::string differenceFrom(const std::vector<VtermCell>& cells, TerminalSize size, const DumpedScreen& want, bool truecolor) {
    return differenceFrom(cells, size, want, xterm256(truecolor));
}

void expectTerminalGivenBack(PtyRun& run) {
    EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()))
        << describeModes(run.modes()) << " instead of " << describeModes(run.modesAtStart());
    EXPECT_FALSE(run.screen().altScreen()) << "still on the alternate screen";
    EXPECT_TRUE(run.screen().cursorVisible()) << "the cursor is still hidden";
}

int exitCodeOf(const std::optional<int>& status) {
    if (!status) return -1;
    if (WIFEXITED(*status)) return WEXITSTATUS(*status);
    if (WIFSIGNALED(*status)) return 128 + WTERMSIG(*status);
    return -2;
}

}  // namespace vyn::test
