#include "host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace vyn {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kComplaintLimit = 4096;
// How often the child is looked at where the kernel cannot say when it ends (no pidfd), and
// while a child given the terminal may be stopped by Ctrl-Z under a time limit.
constexpr int kLookMilliseconds = 10;
// From SIGTERM to SIGKILL.
constexpr auto kGrace = std::chrono::seconds(1);

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (const auto& s : strings) p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1; }

// The pid when the child ended or stopped, 0 when it runs on (WNOHANG); a child that is not
// ours to wait for any more counts as ended, with nothing better to report.
pid_t look(pid_t pid, int& status, int options) {
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, options);
        if (r == pid || r == 0) return r;
        if (errno == EINTR) continue;
        status = 0;
        return pid;
    }
}

// Appends what the stream holds now, without waiting for more; false once it has ended.
bool takeWhatIsThere(int fd, std::string& kept) {
    char chunk[512];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno == EAGAIN;
        if (n == 0) return false;
        kept.append(chunk, static_cast<std::size_t>(n));
        if (kept.size() > kComplaintLimit) kept.erase(0, kept.size() - kComplaintLimit);
    }
}

bool groupLeft(pid_t group) { return ::kill(-group, 0) == 0 || errno == EPERM; }

// A background process may set the foreground only with SIGTTOU held off.
void setForeground(int terminal, pid_t group) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(terminal, group);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Ctrl-Z stopped the child's group: the job stops, as the shell expects of a job, and goes on
// together. While we are stopped the terminal is the shell's; once continued it is ours, and
// the child's again.
void stopWithChild(int terminal, pid_t group) {
    setForeground(terminal, ::getpgrp());
    ::raise(SIGTSTP);
    setForeground(terminal, group);
    ::kill(-group, SIGCONT);
}

int milliseconds(Clock::duration d) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
    return ms <= 0 ? 0 : ms > 1'000'000 ? 1'000'000 : static_cast<int>(ms);
}

}  // namespace

ChildOutcome runChildProcess(const ChildCommand& command, ChildStreams streams, const ChildControl& control, ChildEnd* end) {
    if (command.argv.empty()) return {false, 127, ""};
    const bool detached = streams == ChildStreams::detached;
    // The terminal is handed over only by the process that has it.
    const bool foreground = control.terminal >= 0 && ::tcgetpgrp(control.terminal) == ::getpgrp();
    const bool ownGroup = foreground || control.limit.has_value();
    int err[2] = {-1, -1};
    if (detached && ::pipe2(err, O_CLOEXEC | O_NONBLOCK) != 0) return {false, 127, ""};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (detached) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 35)
    // The child takes the foreground before it runs, so that its first read cannot stop it.
    if (foreground) posix_spawn_file_actions_addtcsetpgrp_np(&actions, control.terminal);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with no signal held off, whatever this thread holds off now.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGMASK;
    if (ownGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawnattr_setflags(&attributes, flags);
    auto argv = pointers(command.argv);
    auto envp = pointers(command.environ);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (detached) ::close(err[1]);
    if (rc != 0) {
        if (detached) ::close(err[0]);
        return {false, 127, ""};
    }
    if (foreground) setForeground(control.terminal, pid);

    ChildOutcome outcome{true, 0, ""};
    // Readable when the child has ended, where the kernel can say so (Linux 5.3).
    const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    bool errorsOpen = detached;
    enum { running, terminated, killed } phase = running;
    auto deadline = control.limit ? Clock::now() + *control.limit : Clock::time_point::max();
    const int stopOption = foreground ? WUNTRACED : 0;
    int status = 0;
    for (;;) {
        const bool noLimit = deadline == Clock::time_point::max();
        if (!errorsOpen && noLimit) {
            // Nothing to watch but the child itself: wait for it.
            look(pid, status, stopOption);
        } else if (look(pid, status, WNOHANG | stopOption) == 0) {
            int timeout = noLimit ? -1 : milliseconds(deadline - Clock::now());
            if (ended < 0 || (foreground && !noLimit)) timeout = timeout < 0 ? kLookMilliseconds : std::min(timeout, kLookMilliseconds);
            pollfd fds[2];
            nfds_t count = 0;
            if (ended >= 0) fds[count++] = {ended, POLLIN, 0};
            if (errorsOpen) fds[count++] = {err[0], POLLIN, 0};
            if (::poll(fds, count, timeout) > 0 && errorsOpen && (fds[count - 1].revents & (POLLIN | POLLHUP)))
                errorsOpen = takeWhatIsThere(err[0], outcome.complaint);
            if (Clock::now() >= deadline) {
                // Its whole group, so that what it started goes with it.
                if (phase == running) {
                    outcome.endedAtLimit = true;
                    ::kill(-pid, SIGTERM);
                    phase = terminated;
                    deadline = Clock::now() + kGrace;
                } else {
                    ::kill(-pid, SIGKILL);
                    phase = killed;
                    deadline = Clock::time_point::max();
                }
            }
            continue;
        }
        if (WIFSTOPPED(status)) {
            stopWithChild(control.terminal, pid);
            continue;
        }
        break;
    }
    // What the child wrote just before it ended; not what its leftovers write later.
    if (errorsOpen) takeWhatIsThere(err[0], outcome.complaint);
    if (detached) ::close(err[0]);
    if (ended >= 0) ::close(ended);
    if (phase == terminated) {
        // The child went; what it started has the rest of the second, then SIGKILL.
        while (groupLeft(pid) && Clock::now() < deadline) ::poll(nullptr, 0, kLookMilliseconds);
        if (groupLeft(pid)) ::kill(-pid, SIGKILL);
    }
    if (foreground) {
        setForeground(control.terminal, ::getpgrp());
        // A process of the group already waiting in a read of the terminal would go on reading
        // it: the terminal looks at the foreground only when a read begins. SIGTTIN cuts that
        // read short, and the read begun again meets the rule for the background (stopped,
        // or refused with EIO in the orphaned group that a child's leftovers usually are).
        if (groupLeft(pid)) ::kill(-pid, SIGTTIN);
    }
    if (end) end->leftRunning = ownGroup && groupLeft(pid);
    outcome.status = exitCode(status);
    return outcome;
}

}  // namespace vyn
