#include "host/terminal/TerminalSession.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>

#include "host/terminal/RestoreSteps.h"
#include "host/realtime/SignalPipe.h"

namespace vyn::terminal {
namespace {

// Entering the show's screen, and what each step's undo writes.
constexpr const char* kEnterAltScreen = "\x1b[?1049h";  // the shell's screen stays as it was
constexpr const char* kLeaveAltScreen = "\x1b[?1049l";
// Without an alternate screen the show is drawn over the shell's; it is cleared on the way out.
constexpr const char* kClearMainScreen = "\x1b[H\x1b[2J";
constexpr const char* kEnter =
    "\x1b[?25l"  // cursor hidden
    "\x1b[?7l";  // no auto-wrap: a cell in the last column never scrolls the terminal
constexpr const char* kUndoSteps[] = {
    "\x1b[?25h",
    "\x1b[?7h",
    "\x1b[0m",      // the frames set colours
    "\x1b[?2026l",  // a frame may be open when a fatal signal comes
};
// The frames of a terminal without UTF-8 switch to the line-drawing set (as G0 or, through
// SO, as G1): SI and G0 as ASCII again.
constexpr const char* kPlainCharacters = "\x0f\x1b(B";

// The window's size to give back, once the show asked it to grow: static, so that the fatal
// signal path can write it too.
char g_sizeBack[32];

termios rawModes(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // ISIG off: Ctrl-C and Ctrl-Z come as bytes, so that the show decides what they do.
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

class HeldSignals {
public:
    HeldSignals() { ::sigprocmask(SIG_BLOCK, &realtime::SignalPipe::handled(), &previous_); }
    ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

}  // namespace

TerminalSession::TerminalSession(int inputFd, int outputFd, const TerminalCapabilities& capabilities, TerminalUse use)
    : in_(inputFd),
      out_(outputFd),
      use_(use),
      altScreen_(capabilities.altScreen),
      lineDrawing_(!capabilities.utf8),
      enableLineDrawing_(capabilities.enableLineDrawing) {}

TerminalSession::~TerminalSession() { release(); }

void TerminalSession::take() {
    if (!savedValid_) {
        if (::tcgetattr(in_, &saved_) != 0) return;
        savedValid_ = true;
        restore::installFatalPath();
    }
    const termios raw = rawModes(saved_);
    HeldSignals held;
    if (use_ == TerminalUse::lines) {
        if (!taken_) restore::pushModes(in_, saved_);
        ::tcsetattr(in_, TCSANOW, &raw);
        taken_ = true;
        return;
    }
    std::string enter;
    if (!taken_) {
        // Each undo is recorded before its change is made: a fatal signal in between undoes
        // a change that never happened, which is harmless.
        restore::pushModes(in_, saved_);
        restore::pushEscape(out_, altScreen_ ? kLeaveAltScreen : kClearMainScreen);
        for (const char* undo : kUndoSteps) restore::pushEscape(out_, undo);
        if (lineDrawing_) restore::pushEscape(out_, kPlainCharacters);
        // Most terminal windows open at 80 x 24: ask for the size the show needs (xterm's
        // window operation; a terminal that has none ignores it), and give the old one back.
        const TerminalSize now = size();
        if (!now.fitsScreen()) {
            std::snprintf(g_sizeBack, sizeof g_sizeBack, "\x1b[8;%d;%dt", now.rows, now.columns);
            restore::pushEscape(out_, g_sizeBack);
            enter += "\x1b[8;" + std::to_string(std::max(now.rows, kScreenRows)) + ';' +
                     std::to_string(std::max(now.columns, kScreenColumns)) + 't';
        }
    }
    ::tcsetattr(in_, TCSANOW, &raw);
    if (altScreen_) enter += kEnterAltScreen;
    enter += kEnter;
    if (lineDrawing_) enter += enableLineDrawing_;
    write(enter);
    taken_ = true;
}

void TerminalSession::release() {
    if (!taken_) return;
    HeldSignals held;
    restore::runAll();
    taken_ = false;
}

void TerminalSession::write(std::string_view bytes) {
    if (gone_) return;
    HeldSignals held;
    while (!bytes.empty()) {
        const ssize_t n = ::write(out_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            gone_ = true;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string TerminalSession::readAvailable(bool& hungUp) {
    std::string bytes;
    for (;;) {
        pollfd p{in_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) break;
        if (!(p.revents & POLLIN)) {
            hungUp = (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(in_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            hungUp = true;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    return bytes;
}

TerminalSize TerminalSession::size() const {
    winsize ws{};
    if (::ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {kScreenColumns, kScreenRows};
    return {ws.ws_col, ws.ws_row};
}

}  // namespace vyn::terminal
