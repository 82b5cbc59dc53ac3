#pragma once
// What an output path names, and so how a run writes it:
//   "-"                            standard output;
//   a new name or a regular file   a temporary file beside it, renamed over it when complete,
//                                  so that nobody ever sees half a file (symlinks are followed
//                                  first: the link stays and its target gets the new contents);
//   anything else that exists      a terminal, a device, a FIFO, a pipe (/dev/fd/N): opened and
//                                  written in place, never replaced by a file of ours.
// What is resolved is held: the folder a file is made in is open from then on, and every
// name is made relative to it, so that a folder moved away and a link put in its place, or a
// file swapped for a link, cannot send the output elsewhere; a device, FIFO or pipe is held
// too (O_PATH) and opened again through that, never through its path.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace vyn {

// The reason an output cannot be written; the message says what is wrong, without the path.
struct OutputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

inline constexpr const char* kStandardOutputPath = "-";

// A descriptor that every copy of a target shares; closed with the last of them.
class HeldDescriptor {
public:
    explicit HeldDescriptor(int fd) : fd_(fd) {}
    ~HeldDescriptor();
    HeldDescriptor(const HeldDescriptor&) = delete;
    HeldDescriptor& operator=(const HeldDescriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The file that new contents replace, as it was found: what they keep of it.
struct ReplacedFile {
    FileId id;
    mode_t mode;  // permission bits
    uid_t owner;
    gid_t group;
    nlink_t links;
};

struct OutputTarget {
    enum class Kind { standardOutput, replaced, inPlace };
    Kind kind = Kind::replaced;
    // replaced: the file that receives the contents (where the symlinks led when resolved);
    // inPlace: the path as given.
    std::string path;
    std::optional<FileId> existing;          // the file there now
    std::optional<ReplacedFile> replacing;   // replaced: the file there now
    // replaced: the real folder and the name, so that two spellings of one new file compare equal.
    std::string where;
    // replaced: the folder, open since the target was resolved, and the file's name in it.
    std::shared_ptr<const HeldDescriptor> folder;
    std::string name;
    // inPlace: the file itself (O_PATH), open since the target was resolved.
    std::shared_ptr<const HeldDescriptor> file;
};

// Throws OutputError when nothing could be written at `path`: an empty name, a name too long,
// a folder, a folder that does not exist, no permission, a socket. Links are followed here,
// once.
OutputTarget resolveOutput(const std::string& path);
// The file at `path` (symlinks followed), if there is one.
std::optional<FileId> fileIdOf(const std::string& path);
// The file open as descriptor `fd`, if it is open.
std::optional<FileId> fileIdOfDescriptor(int fd);
// The folder a file at `path` is made in ("." for a bare name).
std::string folderOf(const std::string& path);
// `path` in single quotes, control bytes escaped, for messages.
std::string quotedPath(const std::string& path);

}  // namespace vyn
