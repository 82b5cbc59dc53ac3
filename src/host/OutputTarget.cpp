#include "host/OutputTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vyn {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileId idOf(const struct stat& s) { return {s.st_dev, s.st_ino}; }

bool tooLong(const std::string& path) {
    if (path.size() >= PATH_MAX) return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end - start > NAME_MAX) return true;
        start = end + 1;
    }
    return false;
}

[[noreturn]] void fail(const std::string& reason) { throw OutputError(reason); }
[[noreturn]] void failWith(int err) {
    if (err == ENAMETOOLONG) fail("the name is too long");
    fail(std::strerror(err));
}

// A file is made in `folder`: it must be a folder we may create files in. It is held open
// from here on, and its real path is where the file is, for comparing outputs.
std::shared_ptr<const HeldDescriptor> openFolder(const std::string& folder, std::string& real) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) fail("the folder " + quotedPath(folder) + " does not exist");
        if (errno == ENOTDIR) fail(quotedPath(folder) + " is not a folder");
        failWith(errno);
    }
    auto held = std::make_shared<const HeldDescriptor>(fd);
    if (::faccessat(fd, ".", W_OK | X_OK, 0) != 0) fail("cannot make files in " + quotedPath(folder) + ": " + std::strerror(errno));
    char buffer[PATH_MAX];
    if (!::realpath(folder.c_str(), buffer)) failWith(errno);
    real = buffer;
    return held;
}

// Where the symlinks starting at `path` lead, one readlink at a time, so that a link to a
// file that does not exist yet leads to the name it will have.
std::string followLinks(std::string path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat s {};
        if (::lstat(path.c_str(), &s) != 0 || !S_ISLNK(s.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) failWith(errno);
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
        if (tooLong(path)) fail("the name is too long");
    }
    failWith(ELOOP);
}

OutputTarget replacedAt(const std::string& path, bool exists) {
    OutputTarget t;
    t.kind = OutputTarget::Kind::replaced;
    t.path = path;
    std::string real;
    t.folder = openFolder(folderOf(path), real);
    t.name = nameOf(path);
    t.where = real + "/" + t.name;
    if (exists) {
        // The file as the folder now holds it, not as the path led to it a moment ago.
        struct stat s {};
        if (::fstatat(t.folder->fd(), t.name.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) failWith(errno);
        if (!S_ISREG(s.st_mode)) fail("changed while it was looked at");
        if (::faccessat(t.folder->fd(), t.name.c_str(), W_OK, 0) != 0) fail(std::strerror(errno));
        t.existing = idOf(s);
        t.replacing = ReplacedFile{idOf(s), static_cast<mode_t>(s.st_mode & 07777), s.st_uid, s.st_gid, s.st_nlink};
    }
    return t;
}

}  // namespace

HeldDescriptor::~HeldDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string quotedPath(const std::string& path) {
    std::string out = "'";
    for (const char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "'";
}

std::optional<FileId> fileIdOf(const std::string& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0) return std::nullopt;
    return idOf(s);
}

std::optional<FileId> fileIdOfDescriptor(int fd) {
    struct stat s {};
    if (::fstat(fd, &s) != 0) return std::nullopt;
    return idOf(s);
}

OutputTarget resolveOutput(const std::string& path) {
    if (path == kStandardOutputPath) {
        OutputTarget t;
        t.kind = OutputTarget::Kind::standardOutput;
        t.path = path;
        t.existing = fileIdOfDescriptor(STDOUT_FILENO);
        t.where = path;
        return t;
    }
    if (path.empty()) fail("the file name is empty");
    if (tooLong(path)) fail("the name is too long");

    struct stat s {};
    if (::stat(path.c_str(), &s) != 0) {
        // Nothing there, or a symlink to nothing yet: a new file where the links lead.
        if (errno != ENOENT && errno != ENOTDIR) failWith(errno);
        if (path.ends_with('/')) fail("names a folder, not a file");
        return replacedAt(followLinks(path), false);
    }
    if (S_ISDIR(s.st_mode)) fail("is a folder");
    if (S_ISSOCK(s.st_mode)) fail("is a socket");
    if (S_ISREG(s.st_mode)) {
        // A descriptor's link (/dev/fd/N) does not read as a path to the file; such a file is
        // written in place like the descriptor it is.
        const std::string real = followLinks(path);
        struct stat r {};
        if (::stat(real.c_str(), &r) == 0 && idOf(r) == idOf(s)) return replacedAt(real, true);
    }
    if (::access(path.c_str(), W_OK) != 0) fail(std::strerror(errno));
    OutputTarget t;
    t.kind = OutputTarget::Kind::inPlace;
    t.path = path;
    t.where = path;
    // Held without opening it: opening a FIFO waits for its reader, a device may act on it.
    const int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    struct stat held {};
    if (fd >= 0 && ::fstat(fd, &held) == 0) {
        t.file = std::make_shared<const HeldDescriptor>(fd);
        t.existing = idOf(held);
    } else {
        if (fd >= 0) ::close(fd);
        t.existing = idOf(s);
    }
    return t;
}

}  // namespace vyn
