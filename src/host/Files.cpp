#include "host/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace vyn {

NewFile createNewFileHere(const std::string& name, std::string_view content) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return NewFile::failed;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666 & ~mask);
    if (fd < 0) return errno == EEXIST ? NewFile::exists : NewFile::failed;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    if (done == content.size() && closed) return NewFile::created;
    // A file cut short would pass for a report: it goes again.
    ::unlink(name.c_str());
    return NewFile::failed;
}


std::string readWholeFile(const std::string& path, std::size_t largest) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    std::string content;
    // Read in pieces rather than by the size fstat gives: a pipe or a FIFO has none.
    char piece[65536];
    for (;;) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;  // a folder fails here, with EISDIR
            ::close(fd);
            throw std::runtime_error("cannot read " + path + ": " + std::strerror(err));
        }
        if (n == 0) break;
        if (content.size() + static_cast<std::size_t>(n) > largest) {
            ::close(fd);
            throw std::runtime_error("cannot read " + path + ": larger than " + std::to_string(largest >> 20) + " MiB");
        }
        content.append(piece, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

}  // namespace vyn
