#include "host/CurrentFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "host/Files.h"

namespace vyn {
namespace {

bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

NewFile CurrentFolder::createNew(const std::string& name, std::string_view contents) { return createNewFileHere(name, contents); }

std::vector<std::string> CurrentFolder::list() {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir("."), ::closedir);
    if (!folder) return names;
    while (const dirent* entry = ::readdir(folder.get())) {
        struct stat st {};
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> CurrentFolder::read(const std::string& name, std::size_t largest) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (plainName(name) ? O_NOFOLLOW : 0));
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> content;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= largest) {
        std::string bytes;
        char piece[65536];
        for (;;) {
            const ssize_t n = ::read(fd, piece, sizeof piece);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || bytes.size() + static_cast<std::size_t>(n) > largest) {
                if (n == 0) content = std::move(bytes);
                break;
            }
            bytes.append(piece, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return content;
}

}  // namespace vyn
