#include "host/realtime/SignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace vyn::realtime {
namespace {

constexpr std::array<int, 6> kSignals{SIGWINCH, SIGTSTP, SIGCONT, SIGINT, SIGTERM, SIGHUP};

volatile int g_writeEnd = -1;
struct sigaction g_previous[kSignals.size()];

void onSignal(int signo) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A full pipe loses the event; the pipe holds thousands, the loop drains it constantly.
    [[maybe_unused]] const ssize_t n = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

void install(int signo, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signo, &action, nullptr);
}

}  // namespace

const sigset_t& SignalPipe::handled() {
    static const sigset_t set = [] {
        sigset_t s;
        sigemptyset(&s);
        for (const int signo : kSignals) sigaddset(&s, signo);
        return s;
    }();
    return set;
}

SignalPipe::SignalPipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make the signal pipe");
    read_ = fds[0];
    write_ = fds[1];
    g_writeEnd = write_;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &g_previous[i]);
        // A signal the parent chose to ignore (nohup, a background job of a plain shell) stays
        // ignored.
        if (g_previous[i].sa_handler != SIG_IGN) install(kSignals[i], onSignal);
        else if (kSignals[i] == SIGTSTP) stopIgnored_ = true;
    }
}

SignalPipe::~SignalPipe() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_writeEnd = -1;
    ::close(read_);
    ::close(write_);
}

std::vector<int> SignalPipe::take() {
    std::vector<int> signals;
    unsigned char buffer[64];
    for (;;) {
        const ssize_t n = ::read(read_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        signals.insert(signals.end(), buffer, buffer + n);
    }
    return signals;
}

void SignalPipe::stopProcess() {
    if (stopIgnored_) return;
    install(SIGTSTP, SIG_DFL);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::raise(SIGTSTP);  // stops here until SIGCONT (unless the process group is orphaned)
    install(SIGTSTP, onSignal);
}

void SignalPipe::childStarting() {
    if (!stopIgnored_) install(SIGTSTP, SIG_DFL);
}

void SignalPipe::childEnded() {
    if (!stopIgnored_) install(SIGTSTP, onSignal);
}

}  // namespace vyn::realtime
