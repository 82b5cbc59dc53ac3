#include "host/OutputFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <system_error>

#include "host/CheckedOutputs.h"
#include "host/TemporaryNames.h"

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

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// 0, or the error that stopped the copy.
int copyAll(int from, int to, std::uint64_t size) {
    loff_t in = 0;
    while (static_cast<std::uint64_t>(in) < size) {
        const ssize_t n = ::copy_file_range(from, &in, to, nullptr, static_cast<std::size_t>(size - static_cast<std::uint64_t>(in)), 0);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
        return errno;
    }
    // Where the kernel cannot copy between these two, through memory.
    std::string piece(kBufferBytes, '\0');
    while (static_cast<std::uint64_t>(in) < size) {
        const ssize_t n = ::pread(from, piece.data(), piece.size(), in);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        if (const int err = writeAll(to, std::string_view(piece.data(), static_cast<std::size_t>(n)), nullptr)) return err;
        in += n;
    }
    return 0;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
    try {
        const auto checked = checkedOutput(path);
        target_ = checked ? *checked : resolveOutput(path);
    } catch (const OutputError& e) {
        throw OutputError("cannot write " + quotedPath(path) + ": " + e.what());
    }
    switch (target_.kind) {
    case OutputTarget::Kind::standardOutput: fd_ = STDOUT_FILENO; break;
    case OutputTarget::Kind::inPlace: openInPlace(); break;
    case OutputTarget::Kind::replaced: openTemporary(); break;
    }
}

OutputFile::~OutputFile() { abandon(); }

// Through the descriptor held since the check where /proc allows it; else by the path, and
// only while it leads to the file that was checked.
void OutputFile::openInPlace() {
    int err = ENOENT;
    if (target_.file) {
        const std::string held = "/proc/self/fd/" + std::to_string(target_.file->fd());
        fd_ = ::open(held.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        err = errno;
    }
    if (fd_ < 0 && err == ENOENT) fd_ = ::open(target_.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    struct stat s {};
    if (::fstat(fd_, &s) != 0) fail(errno);
    if (target_.existing && FileId{s.st_dev, s.st_ino} != *target_.existing)
        throw OutputError("cannot write " + quotedPath(path_) + ": it was replaced by another file after it was checked");
    // A regular file reached as a descriptor's link (/dev/fd/N) is written from its start.
    if (S_ISREG(s.st_mode) && ::ftruncate(fd_, 0) != 0) fail(errno);
}

void OutputFile::openTemporary() {
    try {
        temp_.emplace(target_.folder->fd());
    } catch (const std::system_error& e) {
        fail(e.code().value());
    }
    fd_ = temp_->fd();
    const auto& old = target_.replacing;
    if (!old) {
        // Files made unnamed or by name are private at first: a new file gets the usual
        // permissions.
        ::fchmod(fd_, newFileMode());
        return;
    }
    if (old->links > 1) {
        copyIn_ = true;
        return;
    }
    struct stat made {};
    ::fstat(fd_, &made);
    if ((made.st_uid != old->owner || made.st_gid != old->group) && ::fchown(fd_, old->owner, old->group) != 0) {
        copyIn_ = true;
        return;
    }
    // After fchown, which clears the set-user-ID and set-group-ID bits.
    ::fchmod(fd_, old->mode);
}

void OutputFile::write(std::string_view bytes) {
    if (done_) return;
    if (canRewrite() && position_ != flushed_ + buffer_.size()) {
        // Back inside what was written (or past its end): straight to the file.
        writeAt(position_, bytes);
        position_ += bytes.size();
        return;
    }
    buffer_.append(bytes);
    position_ += bytes.size();
    if (buffer_.size() >= kBufferBytes) flush();
}

void OutputFile::writeAt(std::uint64_t offset, std::string_view bytes) {
    if (done_ || !canRewrite()) return;
    flush();
    if (const int err = writeAll(fd_, bytes, &offset)) fail(err);
    flushed_ = std::max(flushed_, offset);
}

std::uint64_t OutputFile::size() const { return canRewrite() ? flushed_ + buffer_.size() : position_; }

bool OutputFile::seek(std::uint64_t offset) {
    if (done_ || !canRewrite()) return false;
    flush();
    position_ = offset;
    return true;
}

std::size_t OutputFile::readAt(std::uint64_t offset, char* data, std::size_t count) {
    if (done_ || !canRewrite()) return 0;
    flush();
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd_, data + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void OutputFile::flush() {
    if (buffer_.empty()) return;
    std::uint64_t at = flushed_;
    const int err = writeAll(fd_, buffer_, canRewrite() ? &at : nullptr);
    flushed_ += buffer_.size();
    buffer_.clear();
    if (err) fail(err);
}

void OutputFile::commit() {
    if (done_) return;
    flush();
    if (target_.kind == OutputTarget::Kind::replaced) putInPlace();
    else closeInPlace();
    done_ = true;
}

void OutputFile::putInPlace() {
    if (copyIn_ && copyIntoReplacedFile()) {
        temp_->abandon();
        fd_ = -1;
        return;
    }
    // The old file is no longer there to copy into: the new one takes its name, with the
    // permissions the old one had.
    if (copyIn_) ::fchmod(fd_, target_.replacing->mode);
    fd_ = -1;
    if (const int err = temp_->replace(target_.name)) fail(err);
}

// The old file, if the folder still holds it under its name: false when it does not (it went,
// or a link or another file took its place), and the new contents then take the name.
bool OutputFile::copyIntoReplacedFile() {
    const int out = ::openat(target_.folder->fd(), target_.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (out < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENXIO) return false;
        fail(errno);
    }
    struct stat s {};
    if (::fstat(out, &s) != 0 || !S_ISREG(s.st_mode) || FileId{s.st_dev, s.st_ino} != target_.replacing->id) {
        ::close(out);
        return false;
    }
    int err = 0;
    {
        // Until the last byte is in, a caught signal would leave half a file: signals wait.
        EndingSignalsHeld held;
        err = ::ftruncate(out, 0) == 0 ? copyAll(fd_, out, flushed_) : errno;
        if (::close(out) != 0 && errno != EINTR && !err) err = errno;
    }
    if (err) fail(err);
    return true;
}

void OutputFile::closeInPlace() {
    if (fd_ < 0 || fd_ == STDOUT_FILENO) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

void OutputFile::abandon() {
    if (done_) return;
    done_ = true;
    buffer_.clear();
    if (temp_) temp_->abandon();
    else if (fd_ >= 0 && fd_ != STDOUT_FILENO) ::close(fd_);
    fd_ = -1;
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
