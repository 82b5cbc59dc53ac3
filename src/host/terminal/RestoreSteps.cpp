#include "host/terminal/RestoreSteps.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>

namespace vyn::terminal::restore {
namespace {

struct Step {
    int fd;
    const char* escape;  // nullptr: put back the saved modes
};

constexpr std::size_t kMaxSteps = 16;
std::array<Step, kMaxSteps> g_steps;
volatile sig_atomic_t g_count = 0;
termios g_savedModes;

// The signals whose default action ends the process without a word to us.
constexpr std::array<int, 15> kFatalSignals{SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT,  SIGQUIT, SIGTRAP, SIGSYS,
                                            SIGXCPU, SIGXFSZ, SIGPIPE, SIGALRM, SIGUSR1,  SIGUSR2, SIGVTALRM};
struct sigaction g_previous[kFatalSignals.size()];
std::terminate_handler g_previousTerminate = nullptr;
bool g_installed = false;

void writeAll(int fd, const char* bytes) {
    std::size_t left = std::strlen(bytes);
    while (left > 0) {
        const ssize_t n = ::write(fd, bytes, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone; nothing more to do for it
        bytes += n;
        left -= static_cast<std::size_t>(n);
    }
}

void onFatalSignal(int signo) {
    const int saved = errno;
    // A write cut by the signal may have left an escape sequence open: CAN closes it.
    for (std::size_t i = 0; i < static_cast<std::size_t>(g_count); ++i)
        if (g_steps[i].escape) {
            writeAll(g_steps[i].fd, "\x18");
            break;
        }
    runAll();
    // Die (or report, under a sanitizer) as the previous handler would have: the signal is
    // blocked while this handler runs and arrives again as soon as it returns.
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        if (kFatalSignals[i] == signo) ::sigaction(signo, &g_previous[i], nullptr);
    ::raise(signo);
    errno = saved;
}

void onTerminate() {
    // The terminate handler prints what was thrown: on the main screen, not the alternate one.
    runAll();
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

void pushEscape(int fd, const char* undo) {
    if (static_cast<std::size_t>(g_count) >= kMaxSteps) return;
    g_steps[static_cast<std::size_t>(g_count)] = {fd, undo};
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the step is whole before it counts
    g_count = g_count + 1;
}

void pushModes(int fd, const termios& saved) {
    if (static_cast<std::size_t>(g_count) >= kMaxSteps) return;
    g_savedModes = saved;
    g_steps[static_cast<std::size_t>(g_count)] = {fd, nullptr};
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_count = g_count + 1;
}

void runAll() {
    while (g_count > 0) {
        const Step step = g_steps[static_cast<std::size_t>(g_count - 1)];
        g_count = g_count - 1;
        if (step.escape) writeAll(step.fd, step.escape);
        else ::tcsetattr(step.fd, TCSANOW, &g_savedModes);
    }
}

bool empty() { return g_count == 0; }

void installFatalPath() {
    if (g_installed) return;
    g_installed = true;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        ::sigaction(kFatalSignals[i], nullptr, &g_previous[i]);
        // A signal the parent chose to ignore stays ignored.
        if (g_previous[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(kFatalSignals[i], &action, nullptr);
    }
    g_previousTerminate = std::set_terminate(onTerminate);
}

}  // namespace vyn::terminal::restore
