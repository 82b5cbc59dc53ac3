#pragma once
// A program run in a pseudo-terminal of its own, as a user's terminal would run it: the test
// types into it, signals and resizes it, and reads what it writes through an independent
// terminal emulator. The terminal's modes are read from its far side, as the shell sees them.
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "VtermScreen.h"
#include "host/terminal/TerminalSize.h"

namespace vyn::test {

class PtyRun {
public:
    // Runs `child` (which must exec or _exit) in a new session whose controlling terminal is
    // a fresh pseudo-terminal of `size`, in cooked mode as a shell leaves it.
    PtyRun(terminal::TerminalSize size, const std::function<void()>& child);
    ~PtyRun();
    PtyRun(const PtyRun&) = delete;
    PtyRun& operator=(const PtyRun&) = delete;

    // A child that runs the real program with these arguments and environment.
    static std::function<void()> program(const std::vector<std::string>& args, const std::vector<std::string>& environment);
    // Where the real program is: $VYNDEMO, or beside this test in the build.
    static std::string programPath();

    pid_t pid() const { return pid_; }
    termios modes() const;
    const termios& modesAtStart() const { return start_; }
    void type(std::string_view bytes);
    void resize(terminal::TerminalSize size);
    void signal(int signo);

    // Reads what the program writes until `done` holds or `seconds` pass; returns done().
    bool pumpUntil(const std::function<bool()>& done, double seconds = 30);
    void pumpFor(double seconds);
    // Reads until the program has ended; its wait status, or nullopt after `seconds`.
    std::optional<int> waitForExit(double seconds = 30);
    // Whether the process is stopped (job control).
    static bool stopped(pid_t pid);

    VtermScreen& screen() { return screen_; }
    const std::string& transcript() const { return transcript_; }

private:
    bool readSome(int timeoutMs);

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    termios start_{};
    VtermScreen screen_;
    std::string transcript_;
};

// Whether two sets of terminal modes are the same in every field a program can change.
bool sameModes(const termios& a, const termios& b);
std::string describeModes(const termios& t);

}  // namespace vyn::test
