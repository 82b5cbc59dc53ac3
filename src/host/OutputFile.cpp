#include "host/OutputFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace vyn {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// A reader that goes away early (`vyndemo --tones - | head`) is a write error of this output,
// reported like any other, not a SIGPIPE that ends the program before it gives back the
// terminal and finishes its other files.
class SigpipeHeld {
public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeHeld() {
        if (raised_ && !wasPending_) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    void raised() { raised_ = true; }

private:
    sigset_t pipe_, old_;
    bool wasPending_ = false, raised_ = false;
};

// 0, or the error that stopped the write.
int writeAll(int fd, std::string_view bytes, std::uint64_t* offset) {
    SigpipeHeld held;
    while (!bytes.empty()) {
        const ssize_t n = offset ? ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(*offset))
                                 : ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EPIPE) held.raised();
        if (n <= 0) return n < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        if (offset) *offset += static_cast<std::uint64_t>(n);
    }
    return 0;
}

// A name for a temporary file that nobody else is likely to pick at the same moment.
std::string temporaryName(const std::string& folder) {
    static unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(::getpid()) << 20) ^ (++counter * 0x9E3779B9ul);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = folder + "/.vyndemo-";
    unsigned long v = mix;
    for (int i = 0; i < 6; ++i, v /= 36) name += kLetters[v % 36];
    return name;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
    try {
        target_ = resolveOutput(path);
    } catch (const OutputError& e) {
        throw OutputError("cannot write " + quotedPath(path) + ": " + e.what());
    }
    switch (target_.kind) {
    case OutputTarget::Kind::standardOutput: fd_ = STDOUT_FILENO; break;
    case OutputTarget::Kind::inPlace:
        fd_ = ::open(target_.path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) fail(errno);
        break;
    case OutputTarget::Kind::replaced: openTemporary(); break;
    }
}

OutputFile::~OutputFile() { abandon(); }

// Where the folder allows it, the new contents go to an unnamed file, which gets its name only
// when complete: a run that is killed leaves nothing behind.
void OutputFile::openTemporary() {
    const std::string folder = folderOf(target_.path);
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            if (target_.existingMode) ::fchmod(fd_, *target_.existingMode);
            return;
        }
    }
    tempName_ = folder + "/.vyndemo-XXXXXX";
    fd_ = ::mkostemp(tempName_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int err = errno;
        tempName_.clear();
        fail(err);
    }
    // Files made by mkstemp are private: a new file gets the usual permissions, a replaced one
    // keeps its own.
    ::fchmod(fd_, target_.existingMode.value_or(newFileMode()));
}

void OutputFile::write(std::string_view bytes) {
    if (done_) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferBytes) flush();
}

void OutputFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (done_ || !canRewrite()) return;
    flush();
    if (const int err = writeAll(fd_, bytes, &offset)) fail(err);
}

void OutputFile::flush() {
    if (buffer_.empty()) return;
    const int err = writeAll(fd_, buffer_, nullptr);
    buffer_.clear();
    if (err) fail(err);
}

void OutputFile::commit() {
    if (done_) return;
    flush();
    if (target_.kind == OutputTarget::Kind::replaced) putInPlace();
    else close();
    done_ = true;
}

void OutputFile::putInPlace() {
    if (tempName_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0;; ++attempt) {
            const std::string name = temporaryName(folderOf(target_.path));
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                tempName_ = name;
                break;
            }
            if (errno != EEXIST || attempt == 100) fail(errno);
        }
    }
    close();
    if (std::rename(tempName_.c_str(), target_.path.c_str()) != 0) fail(errno);
    tempName_.clear();
}

void OutputFile::close() {
    if (fd_ < 0 || fd_ == STDOUT_FILENO) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

void OutputFile::abandon() {
    if (done_) return;
    done_ = true;
    buffer_.clear();
    if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    fd_ = -1;
    if (!tempName_.empty()) ::unlink(tempName_.c_str());
    tempName_.clear();
}

void OutputFile::fail(int err) const {
    throw OutputError("cannot write " + quotedPath(path_) + ": " + std::strerror(err));
}

void writeOutputFile(const std::string& path, std::string_view content) {
    OutputFile out(path);
    out.write(content);
    out.commit();
}

}  // namespace vyn
