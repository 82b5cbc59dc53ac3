#include "host/TemporaryNames.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

namespace vyn {
namespace {

// Every signal whose default action ends the process and that a person or a system sends to
// end it: the ones that report a fault (SIGSEGV, SIGABRT, ...) are the sanitizers' and the
// debugger's, and a process in that state should touch as little as it can.
constexpr std::array<int, 11> kEndingSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,  SIGALRM,
                                             SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM};

constexpr std::size_t kSlots = 32;
constexpr std::size_t kLongestName = 64;

// A slot is written while `state` is `filling`, read by the handler only while it is `held`.
enum : int { freeSlot, filling, held };
struct Slot {
    std::atomic<int> state{freeSlot};
    int folder = -1;
    char name[kLongestName + 1] = {};
};
std::array<Slot, kSlots> g_slots;

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signo : kEndingSignals) sigaddset(&set, signo);
    return set;
}

void onEndingSignal(int signo) {
    const int saved = errno;
    for (Slot& s : g_slots)
        if (s.state.load() == held) ::unlinkat(s.folder, s.name, 0);
    // End as the default action would: the signal is blocked while this handler runs and is
    // taken again, at its default, as soon as the handler returns.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(signo, &dfl, nullptr);
    ::raise(signo);
    errno = saved;
}

}  // namespace

void removeTemporaryNamesOnSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signo : kEndingSignals) {
            struct sigaction now {};
            if (::sigaction(signo, nullptr, &now) != 0 || (now.sa_flags & SA_SIGINFO) || now.sa_handler != SIG_DFL) continue;
            struct sigaction action {};
            action.sa_handler = onEndingSignal;
            // The others are held off while the names go, so that two signals do not race.
            action.sa_mask = endingSignals();
            action.sa_flags = SA_RESTART;
            ::sigaction(signo, &action, nullptr);
        }
    });
}

int holdTemporaryName(int folderFd, std::string_view name) {
    removeTemporaryNamesOnSignals();
    if (name.size() > kLongestName) return -1;
    for (std::size_t i = 0; i < kSlots; ++i) {
        int expected = freeSlot;
        if (!g_slots[i].state.compare_exchange_strong(expected, filling)) continue;
        g_slots[i].folder = folderFd;
        std::memcpy(g_slots[i].name, name.data(), name.size());
        g_slots[i].name[name.size()] = '\0';
        g_slots[i].state.store(held);
        return static_cast<int>(i);
    }
    return -1;
}

void releaseTemporaryName(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < kSlots) g_slots[static_cast<std::size_t>(slot)].state.store(freeSlot);
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t set = endingSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, &old_);
}

EndingSignalsHeld::~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace vyn
