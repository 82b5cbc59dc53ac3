#include "host/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "host/TemporaryNames.h"

namespace vyn {
namespace {

constexpr int kNameAttempts = 100;

// Whether an unnamed file can be given a name later: through /proc/self/fd, or by linkat with
// AT_EMPTY_PATH, which the kernel allows only to some. "." is always there, so EEXIST says
// that the call itself is allowed and ENOENT that it is not.
bool linkable(int fd, int folder) {
    if (::access("/proc/self/fd", X_OK) == 0) return true;
    return ::linkat(fd, "", folder, ".", AT_EMPTY_PATH) != 0 && errno == EEXIST;
}

// Where the file system has no rename that refuses to replace, a second link (which never
// replaces either), and the first name removed.
int renameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
    ::unlinkat(folder, from.c_str(), 0);
    return 0;
}

}  // namespace

std::string temporaryFileName() {
    static unsigned counter = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long v = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(::getpid()) << 20) ^
                      (++counter * 0x9E3779B9ul);
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".vyndemo-";
    for (int i = 0; i < 6; ++i, v /= 36) name += kLetters[v % 36];
    return name;
}

TemporaryFile::TemporaryFile(int folderFd) : folder_(folderFd) {
    fd_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0 && linkable(fd_, folder_)) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = temporaryFileName();
        // No signal between making the name and watching it.
        EndingSignalsHeld held;
        fd_ = ::openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            name_ = name;
            slot_ = holdTemporaryName(folder_, name_);
            return;
        }
        if (errno != EEXIST) throw std::system_error(errno, std::generic_category());
    }
    throw std::system_error(EEXIST, std::generic_category());
}

int TemporaryFile::linkUnder(const std::string& name) {
    if (::linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno != ENOENT && errno != EPERM) return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int TemporaryFile::close() {
    const int fd = fd_;
    fd_ = -1;
    // A file system that writes late (NFS) reports a failed write here.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int TemporaryFile::replace(const std::string& name) {
    if (fd_ < 0) return EBADF;
    if (unnamed()) {
        // Linked under a temporary name first: rename is the one step that puts a file in
        // place of another all at once.
        int err = EEXIST;
        for (int attempt = 0; attempt < kNameAttempts && err == EEXIST; ++attempt) {
            const std::string temporary = temporaryFileName();
            EndingSignalsHeld held;
            err = linkUnder(temporary);
            if (err == 0) {
                name_ = temporary;
                slot_ = holdTemporaryName(folder_, name_);
            }
        }
        if (err) {
            abandon();
            return err;
        }
    }
    int err = close();
    if (!err && ::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) err = errno;
    if (err) {
        abandon();
        return err;
    }
    forgetName();
    return 0;
}

int TemporaryFile::create(const std::string& name) {
    if (fd_ < 0) return EBADF;
    if (unnamed()) {
        // A link never replaces: EEXIST when the name is taken.
        if (const int err = linkUnder(name)) {
            abandon();
            return err;
        }
        if (const int err = close()) {
            ::unlinkat(folder_, name.c_str(), 0);
            return err;
        }
        return 0;
    }
    int err = close();
    if (!err) err = renameWithoutReplacing(folder_, name_, name);
    if (err) {
        abandon();
        return err;
    }
    forgetName();
    return 0;
}

void TemporaryFile::abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    forgetName();
}

void TemporaryFile::forgetName() {
    releaseTemporaryName(slot_);
    slot_ = -1;
    name_.clear();
}

}  // namespace vyn
