#include "PtyRun.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vyn::test {
namespace {

using Clock = std::chrono::steady_clock;

winsize windowOf(terminal::TerminalSize size) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(size.columns);
    ws.ws_row = static_cast<unsigned short>(size.rows);
    return ws;
}

std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (const auto& s : strings) p.push_back(const_cast<char*>(s.c_str()));
    p.push_back(nullptr);
    return p;
}

}  // namespace

PtyRun::PtyRun(terminal::TerminalSize size, const std::function<void()>& child) : screen_(size.rows, size.columns) {
    winsize ws = windowOf(size);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::tcgetattr(slave_, &start_);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(master_);
        ::setsid();
        ::ioctl(slave_, TIOCSCTTY, 0);
        ::dup2(slave_, 0);
        ::dup2(slave_, 1);
        ::dup2(slave_, 2);
        if (slave_ > 2) ::close(slave_);
        // The test's own signal dispositions are not a shell's.
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH, SIGQUIT, SIGPIPE, SIGTTOU, SIGTTIN})
            ::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        child();
        ::_exit(127);
    }
    // The slave stays open here: its modes can be read, and reading never meets a hang-up.
}

PtyRun::~PtyRun() {
    if (pid_ > 0 && !exited_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    ::close(slave_);
}

std::string PtyRun::programPath() {
    if (const char* p = std::getenv("VYNDEMO"); p && *p) return p;
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<std::size_t>(n) : 0);
    return path.substr(0, path.rfind('/')) + "/../src/app/vyndemo";
}

std::function<void()> PtyRun::program(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    return [args, environment] {
        std::vector<std::string> argv{programPath()};
        argv.insert(argv.end(), args.begin(), args.end());
        auto a = pointers(argv);
        auto e = pointers(environment);
        ::execve(a[0], a.data(), e.data());
    };
}

termios PtyRun::modes() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
}

void PtyRun::type(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PtyRun::resize(terminal::TerminalSize size) {
    winsize ws = windowOf(size);
    screen_.resize(size.rows, size.columns);
    ::ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the foreground
}

void PtyRun::signal(int signo) { ::kill(pid_, signo); }

bool PtyRun::readSome(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    transcript_.append(buffer, static_cast<std::size_t>(n));
    screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
}

bool PtyRun::pumpUntil(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
        if (Clock::now() > end) return false;
        readSome(10);
    }
    return true;
}

void PtyRun::pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

std::optional<int> PtyRun::waitForExit(double seconds) {
    int status = 0;
    const bool ended = pumpUntil(
        [&] {
            if (exited_) return true;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
            return exited_;
        },
        seconds);
    while (readSome(50)) {
    }
    if (!ended) return std::nullopt;
    return status;
}

bool PtyRun::stopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'T';
}

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describeModes(const termios& t) {
    std::ostringstream s;
    s << std::hex << "iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag << " lflag " << t.c_lflag;
    return s.str();
}

}  // namespace vyn::test
